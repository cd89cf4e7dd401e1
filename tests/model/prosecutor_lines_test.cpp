/*
 * Checks what the prosecutor says during a trial: the opening, the quips under later claims, the
 * retorts after rounds and the mood that picks between them. Small builders make a Trial with a
 * fixed draw, and play_on drives it round by round, asking for the quip before the round is played
 * and the retort after it. Two Said records can then be compared line by line. The remaining tests
 * skip the playing and write the trial's state directly, then ask for one line at a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "fixture.h"
#include "game/model/checkpoint.h"
#include "game/model/content_loader.h"
#include "game/model/prosecutor_lines.h"
#include "trial_helpers.h"

using namespace dolvere::model;

namespace {

// The index goes to start_trial and the name is the key in content.accusers, so both must point at
// the same character or the lines added by with_quips would not be found.
constexpr int PROSECUTOR = 4;  // Pr Delmare
const char* const PROSECUTOR_NAME = "Pr Delmare";

// The whole entry is replaced, so this prosecutor has exactly three lines and `count` quips. Lines
// such as "angry", "laugh" or "assumed" are absent on purpose, and tests that need one add it
// themselves.
Content with_quips(int count) {
    Content content = fixture::content();
    AccuserEntry entry;
    entry.lines = {{"open", "Je vais vous confondre."}, {"refuted", "Soit."}, {"won", "Justice est faite."}};
    for (int i = 0; i < count; ++i) entry.quips.push_back("own " + std::to_string(i));
    content.accusers[PROSECUTOR_NAME] = entry;
    return content;
}

// Jumps straight to a round without playing the earlier ones, so trial_history stays empty. At the
// starting credit of 50 the mood is neither angry nor laughing, and a caller that wants another
// mood changes the credit.
Trial smug_trial(const Content& content, int story, int round) {
    Trial t(content, helpers::fixed_draw(0));
    t.state.case_index = story;
    t.start_trial(0, PROSECUTOR);
    t.state.round_index = round;
    return t;
}


}  // namespace

// How a whole trial is played, round after round.
enum class Defence { honest, always_wrong, refute_and_bluff };

// The lines one trial says: under each claim from round 2 on, and after each round.
struct Said {
    // The first round has an opening, not a quip, so quips[i] belongs to round i + 2 while
    // retorts[i] belongs to round i + 1.
    std::vector<std::string> quips;
    std::vector<std::string> retorts;
    bool operator==(const Said&) const = default;
};

// Must always bring the round to its end, because the loops that call it wait for round_index to
// move.
void play_round(Trial& t, Defence how) {
    const Fact& f = t.current_fact();
    if (how == Defence::always_wrong) {
        // A piece that proves nothing: an error, or an objection to a truth
        // that is then assumed.
        if (!t.play_truth(f.derived[2]).round_over()) t.play_confess();
        return;
    }
    if (!f.incriminating) {
        t.play_truth(f.derived[0]);  // level 1 refutes
        return;
    }
    // The fact is incriminating, so no truth is played against it: the claim is judged true first,
    // then either bluffed away or confessed.
    t.judge_true();
    // The order of the condition matters: play_lie runs only for the bluffing defence. A lie that
    // is not accepted falls through to the confession, which closes the round.
    if (how == Defence::refute_and_bluff && t.play_lie().accepted) return;
    t.play_confess();
}

// The rest of `t`, writing down what the prosecutor says.
void play_on(Trial& t, Defence how, Said& said) {
    while (t.state.round_index < static_cast<int>(t.state.facts.size())) {
        t.round_start();
        // Asked before the round is played, while round_index still names the claim on screen. The
        // retort below is asked afterwards, since it depends on the result just recorded.
        if (t.state.round_index > 0) said.quips.push_back(prosecutor_quip(t));
        play_round(t, how);
        said.retorts.push_back(prosecutor_retort(t));
    }
}

// The draw is fixed at 0, so two calls with the same arguments must give equal results, and a
// difference between accused does not come from the draw.
Said whole_trial(const Content& content, int accused, Defence how) {
    Trial t(content, helpers::fixed_draw(0));
    t.start_trial(accused, PROSECUTOR);
    Said said;
    play_on(t, how, said);
    return said;
}

// Each pool's lines in the order said, split into passes as long as the
// pool: no pass may say a line twice.
void expect_no_early_repeat(const std::vector<std::string>& said, const std::vector<std::vector<std::string>>& pools,
                            const std::string& what) {
    for (const auto& pool : pools) {
        std::vector<std::string> from_pool;
        for (const std::string& line : said)
            if (std::find(pool.begin(), pool.end(), line) != pool.end()) from_pool.push_back(line);
        // With a pool of A and B, the lines A B B A split into A B and B A and pass, though B is
        // said twice running; A A fails. The last pass may be shorter than the pool, hence the min
        // below.
        for (std::size_t pass = 0; pass < from_pool.size(); pass += pool.size()) {
            std::set<std::string> seen;
            for (std::size_t i = pass; i < std::min(from_pool.size(), pass + pool.size()); ++i)
                EXPECT_TRUE(seen.insert(from_pool[i]).second) << what << ": " << from_pool[i] << " again, line " << i;
        }
    }
}

TEST(ProsecutorLines, NoLineComesBackBeforeItsPoolIsUsedUp) {
    Content content = with_quips(3);
    AccuserEntry& entry = content.accusers[PROSECUTOR_NAME];
    // Gives these two moods an own line beside the stock one, so each becomes a pool of two.
    entry.lines["angry"] = "Ne saluez pas trop tôt.";
    entry.lines["laugh"] = "Quelle défense !";
    std::vector<std::string> quips = entry.quips;
    for (const auto q : QUIPS) quips.emplace_back(q);
    const std::vector<std::vector<std::string>> quip_pools = {
        quips,
        {"Ne saluez pas trop tôt.", std::string(DEFAULT_ANGRY)},
        {"Quelle défense !", std::string(DEFAULT_LAUGH)},
    };
    // Only "refuted" has an own line here. The other three pools hold one line, so their passes
    // are one long and repeating it is allowed.
    const std::vector<std::vector<std::string>> retort_pools = {
        {"Soit.", std::string(DEFAULT_REFUTED)},
        {std::string(DEFAULT_TRAPPED)},
        {std::string(DEFAULT_ASSUMED)},
        {std::string(DEFAULT_BLUFFED)},
    };
    const struct {
        const char* what;
        Defence how;
    } defences[] = {
        {"honest", Defence::honest},
        {"always wrong", Defence::always_wrong},
        {"refute and bluff", Defence::refute_and_bluff},
    };
    for (const auto& d : defences) {
        for (int accused : {0, 3, 7}) {
            const Said said = whole_trial(content, accused, d.how);
            // Eight rounds give seven quips, as the first has the opening. The assertion on the
            // retorts also guarantees that front() below has something to return.
            ASSERT_EQ(said.quips.size(), 7u);
            ASSERT_EQ(said.retorts.size(), 8u);
            const std::string what = std::string(d.what) + ", accused " + std::to_string(accused);
            expect_no_early_repeat(said.quips, quip_pools, what + ", quips");
            expect_no_early_repeat(said.retorts, retort_pools, what + ", retorts");
            // The prosecutor's own line comes before the stock one.
            EXPECT_EQ(said.retorts.front(), d.how == Defence::always_wrong ? std::string(DEFAULT_TRAPPED) : "Soit.");
        }
    }
    // Angry from the second round: the two lines take turns instead of one
    // line four rounds in a row.
    const Said bluffing = whole_trial(content, 0, Defence::refute_and_bluff);
    int angry = 0;
    // Starts at the second quip, the one of round 3, so that each has a predecessor to differ
    // from.
    for (std::size_t i = 1; i < bluffing.quips.size(); ++i) {
        angry += bluffing.quips[i] == "Ne saluez pas trop tôt." ? 1 : 0;
        EXPECT_NE(bluffing.quips[i], bluffing.quips[i - 1]) << "round " << i + 2;
    }
    // The own angry line must return at least once. As neighbours differ, something else was said
    // in between, which shows the turns are really taken.
    EXPECT_GT(angry, 1);
}

TEST(ProsecutorLines, TheOrderIsTheTrialsOwnAndSurvivesAResume) {
    const Content content = fixture::content();
    // The same trial says the same lines; other trials draw other orders.
    const Said first = whole_trial(content, 0, Defence::honest);
    EXPECT_EQ(whole_trial(content, 0, Defence::honest), first);
    std::set<std::vector<std::string>> orders;
    for (int accused : {0, 1, 2, 3, 5, 6}) orders.insert(whole_trial(content, accused, Defence::honest).quips);
    // Not every accused needs a distinct order; two different ones among the six are enough.
    EXPECT_GT(orders.size(), 1u);

    // Stopped on any round's evidence screen and resumed from the checkpoint.
    for (int stop = 1; stop < 8; ++stop) {
        Trial t(content, helpers::fixed_draw(0));
        t.start_trial(0, PROSECUTOR);
        Said said;
        while (t.state.round_index < stop) {
            t.round_start();
            if (t.state.round_index > 0) said.quips.push_back(prosecutor_quip(t));
            play_round(t, Defence::honest);
            said.retorts.push_back(prosecutor_retort(t));
        }
        // The save is made after round_start but before the quip is asked. play_on then starts the
        // same round again and asks for it, so the quip is written down once.
        t.round_start();
        const nlohmann::json save = {{"active_trial", checkpoint_record(t.state, CheckpointScreen::evidence, "")}};
        // A different draw from the first trial's 0: equal lines then show that the order comes
        // from the restored state and not from the new trial's draw.
        Trial resumed(content, helpers::fixed_draw(5));
        ASSERT_TRUE(resume_trial_state(save, resumed)) << stop;
        play_on(resumed, Defence::honest, said);
        EXPECT_EQ(said, first) << "resumed on round " << stop + 1;
    }
}

TEST(ProsecutorQuip, MoodLinesOutrankTheQuips) {
    const Content content = with_quips(3);
    Trial t = smug_trial(content, 0, 1);
    t.state.credit = 60;
    EXPECT_EQ(prosecutor_quip(t), std::string(DEFAULT_ANGRY));
    // The same trial changes its mood between two calls, so the mood must be worked out from the
    // current credit each time. 43 is seven below the start of 50, enough to laugh.
    t.state.credit = 43;
    EXPECT_EQ(prosecutor_quip(t), std::string(DEFAULT_LAUGH));

    Content lines = with_quips(3);
    lines.accusers[PROSECUTOR_NAME].lines["angry"] = "Rira bien qui rira le dernier.";
    Trial own = smug_trial(lines, 0, 2);
    own.state.credit = 61;
    EXPECT_EQ(prosecutor_quip(own), "Rira bien qui rira le dernier.");
}

TEST(ProsecutorQuip, TheOpeningLineAndItsModes) {
    struct Row {
        const char* what;
        bool own_open;
        bool empty_open;
        bool appeal;
        bool daily;
        bool practice;
        std::string expected;
    };
    // The charge follows case_index, which is set to 2 in every row below.
    const std::string charge = std::string(ACCUSATIONS[2]);
    const std::vector<Row> rows = {
        {"own opening", true, false, false, false, false, "Je vais vous confondre. " + charge},
        {"default opening", false, false, false, false, false, "Pr Delmare porte l'accusation. " + charge},
        {"empty opening", true, true, false, false, false, charge},
        {"appeal", true, false, true, false, false, "Je vais vous confondre. " + charge + " En appel."},
        {"daily", true, false, false, true, false,
         "Je vais vous confondre. " + charge + " Règle du jour : TÉMOIN DE MORALITÉ."},
        {"practice", true, false, false, false, true, ""},
    };
    for (const Row& row : rows) {
        Content content = row.own_open ? with_quips(3) : fixture::content();
        // An empty opening differs from a missing one: it leaves the charge alone, with no space
        // before it, while a missing one brings in the default sentence.
        if (row.empty_open) content.accusers[PROSECUTOR_NAME].lines["open"] = "";
        Trial t(content, helpers::fixed_draw(0));
        t.state.case_index = 2;
        t.state.appeal = row.appeal;
        t.state.practice = row.practice;
        // The last field is the day's rule, and 3 is the one the expected text names. It is set
        // before start_trial, as are the other modes.
        if (row.daily) t.state.daily = DailyRecord{"2026-12-30", 2, 0, PROSECUTOR, 3};
        t.start_trial(0, PROSECUTOR);
        t.state.credit = 90;  // the mood plays no part in the first round
        EXPECT_EQ(prosecutor_quip(t), row.expected) << row.what;
    }
    // The practice silences every round.
    const Content content = with_quips(3);
    Trial t(content, helpers::fixed_draw(0));
    t.state.practice = true;
    t.start_trial(10, PROSECUTOR);
    // In the second round an ordinary trial would say a quip, so the empty string here comes from
    // the practice mode.
    t.state.round_index = 1;
    EXPECT_EQ(prosecutor_quip(t), "");
}

// Laughing is measured from the trial's own start, not from a fixed credit: 38 is smug when the
// start is 44, six below, but would be a laugh from 50. The first row has three errors and no
// refutation, yet is angry, so anger is decided before the laugh.
TEST(ProsecutorMood, AngryAtTheThresholdLaughingWhenTheDefenceStruggles) {
    struct Row {
        const char* what;
        std::optional<int> mod;
        int credit, errors, refutations;
        Expression mood;
    };
    const std::vector<Row> rows = {
        {"at the threshold", {}, 60, 3, 0, Expression::angry},
        {"seven below the start", {}, 43, 0, 0, Expression::laugh},
        {"six below the start", {}, 44, 0, 0, Expression::smug},
        {"two errors, no refutation", {}, 50, 2, 0, Expression::laugh},
        {"two errors, one refutation", {}, 50, 2, 1, Expression::smug},
        {"start 44, credit 37", 2, 37, 0, 0, Expression::laugh},
        {"start 44, credit 38", 2, 38, 0, 0, Expression::smug},
        {"severe jury, 63", 0, 63, 0, 0, Expression::smug},
        {"severe jury, 64", 0, 64, 0, 0, Expression::angry},
    };
    const Content content = fixture::content();
    for (const Row& row : rows) {
        Trial t(content, helpers::fixed_draw(0));
        // Without a modifier no daily record is set and the start is 50. With one, the record must
        // be in place before start_trial, since the rule shifts the starting credit or the angry
        // threshold.
        if (row.mod) t.state.daily = DailyRecord{"2026-12-30", 0, 0, 1, *row.mod};
        t.start_trial(0);
        t.state.credit = row.credit;
        t.state.errors = row.errors;
        t.state.refutations = row.refutations;
        EXPECT_EQ(prosecutor_mood(t), row.mood) << row.what;
    }
}

TEST(ProsecutorLines, RetortByTheLastRoundsResult) {
    struct Row {
        const char* result;
        std::string expected;
    };
    const std::vector<Row> rows = {
        {"RÉFUTÉ !", "Soit."},
        {"HORS SUJET !", std::string(DEFAULT_TRAPPED)},
        {"PIÉGÉ !", std::string(DEFAULT_TRAPPED)},
        {"J'ASSUME.", std::string(DEFAULT_ASSUMED)},
        {"DOLVERE !", std::string(DEFAULT_BLUFFED)},
    };
    const Content content = with_quips(3);
    for (const Row& row : rows) {
        Trial t = smug_trial(content, 0, 0);
        RoundEntry e;
        e.outcome = outcome_with_header(row.result).value();
        // Only the history grows and round_index stays at 0, so the retort has to come from the
        // last entry.
        t.state.trial_history.push_back(e);
        EXPECT_EQ(prosecutor_retort(t), row.expected) << row.result;
    }
    // With no round played yet there is nothing to answer, and the retort is empty.
    EXPECT_EQ(prosecutor_retort(smug_trial(content, 0, 0)), "");
}

TEST(ProsecutorLines, ALineThatIsNotTextTakesItsDefault) {
    fixture::Folder folder;
    auto files = fixture::files();
    // A number where text belongs must not make the load fail; only this line is lost.
    files["data/accusers.json"][PROSECUTOR_NAME]["refuted"] = 3;
    folder.write(files);
    const auto loaded = load_content(folder.path());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    Trial t(loaded.value(), helpers::fixed_draw(0));
    t.start_trial(0, PROSECUTOR);
    t.round_start();
    t.play_truth(t.current_fact().derived[0]);
    EXPECT_EQ(prosecutor_retort(t), std::string(DEFAULT_REFUTED));
    // The neighbouring line of the same entry is still the file's own. Had the whole entry been
    // dropped, the fallback "x" would come back.
    EXPECT_EQ(accuser_line(t, "assumed", "x"), "Acté.");
}

TEST(ProsecutorLines, NameLookAndLinesWithAndWithoutAProsecutor) {
    const Content content = with_quips(3);
    Trial t = smug_trial(content, 0, 0);
    EXPECT_EQ(prosecutor_name(t), "PR DELMARE");
    EXPECT_EQ(prosecutor_look(t).id, "delmare");
    EXPECT_EQ(accuser_line(t, "open", "x"), "Je vais vous confondre.");
    EXPECT_EQ(accuser_line(t, "angry", "x"), "x");
    // The flag picks the case where the prosecutor has nothing to say; with false the "won" line
    // is spoken.
    EXPECT_EQ(prosecutor_last_word(t, true), "");
    EXPECT_EQ(prosecutor_last_word(t, false), "Justice est faite.");

    // Changing the index alone is enough to change the name, which comes out in capitals, accented
    // letters and ligatures included.
    t.state.prosecutor = 0;
    EXPECT_EQ(prosecutor_name(t), "MAÎTRE CORBIN");
    t.state.prosecutor = 1;
    EXPECT_EQ(prosecutor_name(t), "SŒUR AGNÈS");

    // -1 stands for a trial without a prosecutor: a generic name, an empty look, and the caller's
    // fallback for each line, which is empty when none is given.
    t.state.prosecutor = -1;
    EXPECT_EQ(prosecutor_name(t), "PROCUREUR");
    EXPECT_TRUE(prosecutor_look(t).empty());
    EXPECT_EQ(accuser_line(t, "open", "défaut"), "défaut");
    EXPECT_EQ(accuser_line(t, "won"), "");
    t.state.round_index = 0;
    // With nobody to introduce, the opening is the bare charge, without the default sentence that
    // a named prosecutor gets.
    EXPECT_EQ(prosecutor_quip(t), std::string(ACCUSATIONS[0]));
    RoundEntry e;
    e.outcome = RoundOutcome::refuted;
    t.state.trial_history.push_back(e);
    EXPECT_EQ(prosecutor_retort(t), std::string(DEFAULT_REFUTED));
}

TEST(ProsecutorLines, AnyCharactersLinesOutsideATrial) {
    // The daily screen quotes the drawn prosecutor's opening before a trial runs.
    const Content content = with_quips(3);
    EXPECT_EQ(accuser_line_of(content, PROSECUTOR, "open"), "Je vais vous confondre.");
    EXPECT_EQ(accuser_line_of(content, PROSECUTOR, "laugh", "x"), "x");
    // An existing character without this line and the index -1 below are treated alike: both give
    // the fallback.
    EXPECT_EQ(accuser_line_of(content, 0, "open"), "");
    EXPECT_EQ(accuser_line_of(content, -1, "open", "x"), "x");
}

TEST(ProsecutorLines, StockTextsKeepTheirForm) {
    for (std::string_view charge : ACCUSATIONS) {
        // Searching backwards from position 0 can only match at the very start, so this tests the
        // prefix.
        EXPECT_EQ(charge.rfind("Chef d'accusation : avoir ", 0), 0u) << charge;
        EXPECT_EQ(charge.back(), '.') << charge;
    }
    // An empty quip would look the same as the silence of the practice mode.
    for (std::string_view quip : QUIPS) EXPECT_FALSE(quip.empty());
}
