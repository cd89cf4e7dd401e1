#include "game/model/checkpoint.h"

#include <algorithm>

#include "game/model/cast.h"
#include "game/model/daily.h"
#include "game/model/save_file.h"
#include "game/model/save_schema.h"
#include "game/model/trial.h"

namespace dolvere::model {

using nlohmann::json;

namespace {

// Bounds of the counters as the validation accepts them: a trial never makes
// more than 8 errors, but up to 16 are accepted.
struct Bound {
    const char* key;
    long long max;
};
constexpr Bound BOUNDED_FIELDS[] = {
    {"story", 3},         {"character", 11},  {"round_i", 8},     {"sway", 100},           {"trust", 5},
    {"perjuries", 8},     {"truths", 8},      {"confessions", 8}, {"maintained", 8},       {"avowed", 8},
    {"errors", 16},       {"cross_i", 8},     {"cross_penalty", 64}, {"credit_before_cross", 100},
};

// History numbers are not bounded by the validation; they are only shown,
// so they are kept within a range that no arithmetic on them can overflow.
constexpr long long SHOWN_NUMBER_LIMIT = 1000000;

json round_entry_to_json(const RoundEntry& e) {
    return json{{"topic", e.topic}, {"result", outcome_header(e.outcome)}, {"credit", e.credit},  {"trust", e.confidence},
                {"total", e.total}, {"choice", e.choice}, {"reason", e.reason}, {"truth", e.truth},
                {"source", e.source}, {"error", e.error}};
}

json cross_entry_to_json(const CrossEntry& e) {
    return json{{"topic", e.topic}, {"action", e.action}, {"credit", e.credit}, {"trust", e.confidence}};
}

const json& field(const json& object, const char* key) { return value_at(object, key); }

bool is_text(const json& object, const char* key) { return field(object, key).is_string(); }
bool is_number(const json& object, const char* key) { return field(object, key).is_number(); }
bool is_text_if_present(const json& object, const char* key) {
    return !object.contains(key) || field(object, key).is_string();
}

// The whole number at key when it lies in 0..max.
std::optional<long long> bounded(const json& record, const char* key, long long max) {
    std::optional<long long> n = whole_number(field(record, key));
    if (!n || *n < 0 || *n > max) return std::nullopt;
    return n;
}

long long count_of(const json& record, const char* key) { return *whole_number(field(record, key)); }

int shown_number(const json& value) {
    return static_cast<int>(std::clamp(truncated_number(value).value_or(0), -SHOWN_NUMBER_LIMIT, SHOWN_NUMBER_LIMIT));
}

std::string text_of(const json& object, const char* key) {
    const json& value = field(object, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

bool incriminating_at(const Story& story, long long position) {
    return position >= 0 && position < static_cast<long long>(story.facts.size()) &&
           story.facts[static_cast<std::size_t>(position)].incriminating;
}

bool valid_round_entry(const json& e) {
    return e.is_object() && is_text_if_present(e, "choice") && is_text_if_present(e, "reason") && is_text(e, "topic") &&
           is_text(e, "result") && is_text(e, "truth") && is_text(e, "source") && is_number(e, "credit") &&
           is_number(e, "trust") && is_number(e, "total");
}

bool valid_cross_entry(const json& e) {
    return e.is_object() && is_text(e, "topic") && is_text(e, "action") && is_number(e, "credit") &&
           is_number(e, "trust");
}

bool screen_agrees(const json& record, const Story& story) {
    const std::optional<CheckpointScreen> screen = checkpoint_screen_named(text_of(record, "screen"));
    if (!screen) return false;
    long long round_i = count_of(record, "round_i");
    long long cross_i = count_of(record, "cross_i");
    long long perjuries = count_of(record, "perjuries");
    switch (*screen) {
    case CheckpointScreen::evidence: return round_i < 8;
    case CheckpointScreen::truth: return round_i < 8 && incriminating_at(story, round_i);
    case CheckpointScreen::result: return round_i > 0;
    case CheckpointScreen::cross: return cross_i < perjuries;
    case CheckpointScreen::cross_result: return cross_i == perjuries && perjuries > 0;
    }
    return false;
}

RoundEntry round_entry_from(const json& e) {
    RoundEntry entry;
    entry.topic = text_of(e, "topic");
    entry.outcome = outcome_with_header(text_of(e, "result")).value_or(RoundOutcome::refuted);
    entry.credit = shown_number(field(e, "credit"));
    entry.confidence = shown_number(field(e, "trust"));
    entry.total = shown_number(field(e, "total"));
    entry.choice = text_of(e, "choice");
    entry.reason = text_of(e, "reason");
    entry.truth = text_of(e, "truth");
    entry.source = text_of(e, "source");
    // Entries stored without the flag count their outcome: only an error
    // outcome is an error then.
    const json& error = field(e, "error");
    if (e.contains("error")) {
        entry.error = error.is_boolean() && error.get<bool>();
    } else {
        entry.error = is_error(entry.outcome);
    }
    return entry;
}

CrossEntry cross_entry_from(const json& e) {
    return CrossEntry{text_of(e, "topic"), text_of(e, "action"), shown_number(field(e, "credit")),
                      shown_number(field(e, "trust"))};
}

}  // namespace

json checkpoint_record(const TrialState& s, CheckpointScreen screen, std::string_view detail) {
    json history = json::array();
    for (const RoundEntry& e : s.trial_history) history.push_back(round_entry_to_json(e));
    json cross = json::array();
    for (const CrossEntry& e : s.cross_history) cross.push_back(cross_entry_to_json(e));
    return json{
        {"version", CHECKPOINT_VERSION},
        {"screen", checkpoint_screen_name(screen)},
        {"detail", detail},
        {"story", s.case_index},
        {"appeal", s.appeal},
        {"daily", s.daily ? daily_to_json(*s.daily) : json::object()},
        {"character", s.accused},
        {"prosecutor", s.prosecutor},
        {"snap", json{{"sway", s.snap.credit}, {"trust", s.snap.confidence}}},
        {"reaction", json::array({s.reaction.line, expression_name(s.reaction.expression)})},
        {"lie_rounds", s.lie_rounds},
        {"choices", s.round_choices},
        {"trial_history", std::move(history)},
        {"cross_history", std::move(cross)},
        {"round_i", s.round_index},
        {"sway", s.credit},
        {"trust", s.confidence},
        {"perjuries", s.bluffs},
        {"truths", s.refutations},
        {"confessions", s.confessions},
        {"maintained", s.maintained},
        {"avowed", s.avowed},
        {"errors", s.errors},
        {"cross_i", s.cross_index},
        {"cross_penalty", s.cross_penalty},
        {"credit_before_cross", s.credit_before_cross},
    };
}

void checkpoint(SaveFile& file, const TrialState& state, CheckpointScreen screen, std::string_view detail) {
    if (state.practice) return;
    file.save[save_key::ACTIVE_TRIAL] = checkpoint_record(state, screen, detail);
    file.write_save();
}

void erase_checkpoint(SaveFile& file) {
    if (file.save.is_object()) file.save.erase(save_key::ACTIVE_TRIAL);
    file.write_save();
}

bool valid_daily(const json& value, const json& record) {
    if (!value.is_object()) return false;
    if (value.empty()) return true;
    if (!is_text(value, "date") || !is_number(value, "story") || !is_number(value, "character") ||
        !is_number(value, "prosecutor") || !is_number(value, "mod"))
        return false;
    auto same = [&](const char* key) {
        std::optional<long long> mine = truncated_number(field(value, key));
        std::optional<long long> theirs = truncated_number(field(record, key));
        return mine && theirs && *mine == *theirs;
    };
    long long mod = *truncated_number(field(value, "mod"));
    long long prosecutor = *truncated_number(field(value, "prosecutor"));
    return same("story") && same("character") && mod >= 0 && mod <= 3 && prosecutor >= 0 && prosecutor <= 11;
}

bool valid_checkpoint(const json& value, const std::vector<Story>& stories) {
    // 1-2. An object of this format.
    if (!value.is_object()) return false;
    std::optional<long long> version = whole_number(field(value, "version"));
    if (!field(value, "version").is_number() || !version || *version != CHECKPOINT_VERSION) return false;
    // 3. Counters: whole numbers within their bounds.
    for (const Bound& b : BOUNDED_FIELDS) {
        if (!bounded(value, b.key, b.max)) return false;
    }
    // 4-9. Field types; an absent `daily` or `choices` counts as empty.
    if (!is_text(value, "detail") || !is_text(value, "screen")) return false;
    const json empty_object = json::object();
    const json& daily = value.contains("daily") ? field(value, "daily") : empty_object;
    if (!valid_daily(daily, value)) return false;
    const json& snap = field(value, "snap");
    if (!snap.is_object() || !is_number(snap, "sway") || !is_number(snap, "trust")) return false;
    const json& reaction = field(value, "reaction");
    if (!reaction.is_array() || reaction.size() != 2 || !reaction[0].is_string() || !reaction[1].is_string())
        return false;
    if (value.contains("choices")) {
        const json& choices = field(value, "choices");
        if (!choices.is_array() ||
            !std::all_of(choices.begin(), choices.end(), [](const json& c) { return c.is_string(); }))
            return false;
    }
    const json& lie_rounds = field(value, "lie_rounds");
    const json& history = field(value, "trial_history");
    const json& cross = field(value, "cross_history");
    if (!lie_rounds.is_array() || !history.is_array() || !cross.is_array()) return false;

    // 10. The lists agree with their counters.
    const long long round_i = count_of(value, "round_i");
    const long long perjuries = count_of(value, "perjuries");
    const long long cross_i = count_of(value, "cross_i");
    if (static_cast<long long>(lie_rounds.size()) != perjuries ||
        static_cast<long long>(history.size()) != round_i || static_cast<long long>(cross.size()) != cross_i)
        return false;

    // 11. Bluffs: increasing rounds already played, on incriminating facts.
    const long long story_i = count_of(value, "story");
    if (story_i >= static_cast<long long>(stories.size())) return false;
    const Story& story = stories[static_cast<std::size_t>(story_i)];
    long long previous = 0;
    for (const json& element : lie_rounds) {
        std::optional<long long> round = whole_number(element);
        if (!round || *round <= previous || *round > round_i || !incriminating_at(story, *round - 1)) return false;
        previous = *round;
    }

    // 12-13. History entries.
    if (!std::all_of(history.begin(), history.end(), valid_round_entry)) return false;
    if (!std::all_of(cross.begin(), cross.end(), valid_cross_entry)) return false;

    // 14. Cross-examination counters.
    if (cross_i > perjuries || count_of(value, "maintained") + count_of(value, "avowed") != cross_i) return false;

    // 15. The screen agrees with the state.
    return screen_agrees(value, story);
}

std::optional<ResumePoint> resume_trial_state(const json& save, Trial& trial) {
    const json& record = value_at(save, save_key::ACTIVE_TRIAL);
    const std::vector<Story>& stories = trial.content().stories;
    if (!valid_checkpoint(record, stories)) return std::nullopt;

    auto count = [&](const char* key) { return static_cast<int>(count_of(record, key)); };
    TrialState s;
    s.case_index = count("story");
    const json& appeal = field(record, "appeal");
    s.appeal = appeal.is_boolean() && appeal.get<bool>();
    s.practice = false;
    const json& daily = field(record, "daily");
    if (daily.is_object() && !daily.empty()) {
        auto number = [&](const char* key) { return static_cast<int>(*truncated_number(field(daily, key))); };
        s.daily = DailyRecord{text_of(daily, "date"), number("story"), number("character"), number("prosecutor"),
                              number("mod")};
    }

    s.accused = count("character");
    std::optional<long long> prosecutor = truncated_number(field(record, "prosecutor"));
    if (prosecutor && *prosecutor >= 0 && *prosecutor < static_cast<long long>(CAST_SIZE) && *prosecutor != s.accused) {
        s.prosecutor = static_cast<int>(*prosecutor);
    } else {
        s.prosecutor = trial.pick_prosecutor(s.accused);
    }
    s.facts = stories[static_cast<std::size_t>(s.case_index)].facts;

    s.round_index = count("round_i");
    s.credit = count("sway");
    s.confidence = count("trust");
    s.bluffs = count("perjuries");
    s.refutations = count("truths");
    s.confessions = count("confessions");
    s.maintained = count("maintained");
    s.avowed = count("avowed");
    s.errors = count("errors");
    s.cross_index = count("cross_i");
    s.cross_penalty = count("cross_penalty");
    s.credit_before_cross = count("credit_before_cross");

    // The snapshot is only checked to be numbers; it is kept in the ranges
    // that credit and confidence can have, so the round's change stays sane.
    const json& snap = field(record, "snap");
    s.snap.credit = static_cast<int>(std::clamp(*truncated_number(field(snap, "sway")), 0LL, 100LL));
    s.snap.confidence = static_cast<int>(std::clamp(*truncated_number(field(snap, "trust")), 0LL, static_cast<long long>(MAX_CONFIDENCE)));
    const json& reaction = field(record, "reaction");
    s.reaction = Reaction{reaction[0].get<std::string>(),
                          expression_named(reaction[1].get<std::string>()).value_or(Expression::smirk)};
    const json& choices = field(record, "choices");
    if (choices.is_array()) {
        for (const json& c : choices) s.round_choices.push_back(c.get<std::string>());
    }
    for (const json& element : field(record, "lie_rounds")) {
        int round = static_cast<int>(*whole_number(element));
        s.lie_rounds.push_back(round);
        s.lies.push_back(s.facts[static_cast<std::size_t>(round - 1)]);
    }
    for (const json& e : field(record, "trial_history")) s.trial_history.push_back(round_entry_from(e));
    for (const json& e : field(record, "cross_history")) s.cross_history.push_back(cross_entry_from(e));
    // A finished round holds at most one error, so errors beyond the
    // history's are the current round's objection to a true statement.
    const auto history_errors = std::count_if(s.trial_history.begin(), s.trial_history.end(),
                                              [](const RoundEntry& entry) { return entry.error; });
    s.objected_to_truth = s.errors > history_errors;

    s.last_shown = LastShown{s.credit, s.confidence};
    trial.state = std::move(s);
    // The stage mirrors the restored credit and accused, without animating.
    trial.notify_state_changed();
    return ResumePoint{*checkpoint_screen_named(text_of(record, "screen")), text_of(record, "detail")};
}

}  // namespace dolvere::model
