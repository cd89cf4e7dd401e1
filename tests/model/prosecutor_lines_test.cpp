#include <gtest/gtest.h>

#include "fixture.h"
#include "game/model/content_loader.h"
#include "game/model/prosecutor_lines.h"
#include "trial_helpers.h"

using namespace dolvere::model;

namespace {

constexpr int PROSECUTOR = 4;  // Pr Delmare
const char* const PROSECUTOR_NAME = "Pr Delmare";

Content with_quips(int count) {
    Content content = fixture::content();
    AccuserEntry entry;
    entry.lines = {{"open", "Je vais vous confondre."}, {"refuted", "Soit."}, {"won", "Justice est faite."}};
    for (int i = 0; i < count; ++i) entry.quips.push_back("own " + std::to_string(i));
    content.accusers[PROSECUTOR_NAME] = entry;
    return content;
}

Trial smug_trial(const Content& content, int story, int round) {
    Trial t(content, helpers::fixed_draw(0));
    t.state.case_index = story;
    t.start_trial(0, PROSECUTOR);
    t.state.round_index = round;
    return t;
}

std::string stock(int k) { return std::string(QUIPS[static_cast<std::size_t>(k)]); }

}  // namespace

TEST(ProsecutorQuip, SourceByCaseAndRoundForASmugProsecutorWithOwnQuips) {
    // Eleven own quips so that "own k" is the quip at position k itself.
    const Content content = with_quips(11);
    const char* table[4][7] = {
        {"own 1", "own 2", "stock 3", "own 4", "own 5", "stock 6", "own 7"},
        {"own 2", "stock 5", "own 4", "own 5", "stock 0", "own 7", "own 8"},
        {"stock 7", "own 4", "own 5", "stock 2", "own 7", "own 8", "stock 5"},
        {"own 4", "own 5", "stock 4", "own 7", "own 8", "stock 7", "own 10"},
    };
    for (int s = 0; s < 4; ++s) {
        for (int r = 1; r < 8; ++r) {
            const Trial t = smug_trial(content, s, r);
            ASSERT_EQ(prosecutor_mood(t), Expression::smug);
            const std::string cell = table[s][r - 1];
            const std::string expected = cell.rfind("stock ", 0) == 0 ? stock(std::stoi(cell.substr(6))) : cell;
            EXPECT_EQ(prosecutor_quip(t), expected) << "case " << s + 1 << ", round " << r + 1;
        }
    }
}

TEST(ProsecutorQuip, OwnQuipsWrapAroundTheirCount) {
    const Content content = with_quips(3);
    EXPECT_EQ(prosecutor_quip(smug_trial(content, 0, 1)), "own 1");
    EXPECT_EQ(prosecutor_quip(smug_trial(content, 0, 3)), stock(3));
    EXPECT_EQ(prosecutor_quip(smug_trial(content, 0, 4)), "own 1");
}

TEST(ProsecutorQuip, WithoutOwnQuipsTheStockRunsFromTheCase) {
    const Content content = fixture::content();
    for (int s = 0; s < 4; ++s) {
        for (int r = 1; r < 8; ++r) {
            EXPECT_EQ(prosecutor_quip(smug_trial(content, s, r)), stock((3 * s + r) % 8)) << s << "/" << r;
        }
    }
}

TEST(ProsecutorQuip, MoodLinesOutrankTheQuips) {
    const Content content = with_quips(3);
    Trial t = smug_trial(content, 0, 1);
    t.state.credit = 60;
    EXPECT_EQ(prosecutor_quip(t), std::string(DEFAULT_ANGRY));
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
        if (row.empty_open) content.accusers[PROSECUTOR_NAME].lines["open"] = "";
        Trial t(content, helpers::fixed_draw(0));
        t.state.case_index = 2;
        t.state.appeal = row.appeal;
        t.state.practice = row.practice;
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
    t.state.round_index = 1;
    EXPECT_EQ(prosecutor_quip(t), "");
}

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
        t.state.trial_history.push_back(e);
        EXPECT_EQ(prosecutor_retort(t), row.expected) << row.result;
    }
    EXPECT_EQ(prosecutor_retort(smug_trial(content, 0, 0)), "");
}

TEST(ProsecutorLines, ALineThatIsNotTextTakesItsDefault) {
    fixture::Folder folder;
    auto files = fixture::files();
    files["data/accusers.json"][PROSECUTOR_NAME]["refuted"] = 3;
    folder.write(files);
    const auto loaded = load_content(folder.path());
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    Trial t(loaded.value(), helpers::fixed_draw(0));
    t.start_trial(0, PROSECUTOR);
    t.round_start();
    t.play_truth(t.current_fact().derived[0]);
    EXPECT_EQ(prosecutor_retort(t), std::string(DEFAULT_REFUTED));
    EXPECT_EQ(accuser_line(t, "assumed", "x"), "Acté.");
}

TEST(ProsecutorLines, NameLookAndLinesWithAndWithoutAProsecutor) {
    const Content content = with_quips(3);
    Trial t = smug_trial(content, 0, 0);
    EXPECT_EQ(prosecutor_name(t), "PR DELMARE");
    EXPECT_EQ(prosecutor_look(t).id, "delmare");
    EXPECT_EQ(accuser_line(t, "open", "x"), "Je vais vous confondre.");
    EXPECT_EQ(accuser_line(t, "angry", "x"), "x");
    EXPECT_EQ(prosecutor_last_word(t, true), "");
    EXPECT_EQ(prosecutor_last_word(t, false), "Justice est faite.");

    t.state.prosecutor = 0;
    EXPECT_EQ(prosecutor_name(t), "MAÎTRE CORBIN");
    t.state.prosecutor = 1;
    EXPECT_EQ(prosecutor_name(t), "SŒUR AGNÈS");

    t.state.prosecutor = -1;
    EXPECT_EQ(prosecutor_name(t), "PROCUREUR");
    EXPECT_TRUE(prosecutor_look(t).empty());
    EXPECT_EQ(accuser_line(t, "open", "défaut"), "défaut");
    EXPECT_EQ(accuser_line(t, "won"), "");
    t.state.round_index = 0;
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
    EXPECT_EQ(accuser_line_of(content, 0, "open"), "");
    EXPECT_EQ(accuser_line_of(content, -1, "open", "x"), "x");
}

TEST(ProsecutorLines, StockTextsKeepTheirForm) {
    for (std::string_view charge : ACCUSATIONS) {
        EXPECT_EQ(charge.rfind("Chef d'accusation : avoir ", 0), 0u) << charge;
        EXPECT_EQ(charge.back(), '.') << charge;
    }
    for (std::string_view quip : QUIPS) EXPECT_FALSE(quip.empty());
}
