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

// History numbers are not bounded by the validation; they are only shown,
// so they are kept within a range that no arithmetic on them can overflow.
constexpr long long SHOWN_NUMBER_LIMIT = 1000000;

const json& field(const json& object, const char* key) { return value_at(object, key); }

bool is_text(const json& object, const char* key) { return field(object, key).is_string(); }
bool is_number(const json& object, const char* key) { return field(object, key).is_number(); }
bool is_text_if_present(const json& object, const char* key) {
    return !object.contains(key) || field(object, key).is_string();
}

std::string text_of(const json& object, const char* key) {
    const json& value = field(object, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

bool within(const json& value, long long max) {
    const std::optional<long long> n = clamped_whole_number(value);
    return n && *n >= 0 && *n <= max;
}

int shown_number(const json& value) {
    return static_cast<int>(std::clamp(truncated_number(value).value_or(0), -SHOWN_NUMBER_LIMIT, SHOWN_NUMBER_LIMIT));
}

int truncated_within(const json& value, int low, int high) {
    return static_cast<int>(
        std::clamp(truncated_number(value).value_or(0), static_cast<long long>(low), static_cast<long long>(high)));
}

template <typename Test>
bool all_elements(const json& value, Test test) {
    return value.is_array() && std::all_of(value.begin(), value.end(), test);
}

// History entries. A round entry stores its outcome as the header shown
// for it ("result") and its confidence change as "trust".

json round_entry_to_json(const RoundEntry& e) {
    return json{{"topic", e.topic},   {"result", outcome_header(e.outcome)},
                {"credit", e.credit}, {"trust", e.confidence},
                {"total", e.total},   {"choice", e.choice},
                {"reason", e.reason}, {"truth", e.truth},
                {"source", e.source}, {"error", e.error}};
}

// A result that names no outcome cannot come from a played round: read as
// anything, the history would show a decision that never happened.
bool valid_round_entry(const json& e) {
    return e.is_object() && is_text_if_present(e, "choice") && is_text_if_present(e, "reason") && is_text(e, "topic") &&
           is_text(e, "result") && outcome_with_header(text_of(e, "result")).has_value() && is_text(e, "truth") &&
           is_text(e, "source") && is_number(e, "credit") && is_number(e, "trust") && is_number(e, "total");
}

RoundEntry round_entry_from(const json& e) {
    RoundEntry entry;
    entry.topic = text_of(e, "topic");
    entry.outcome = *outcome_with_header(text_of(e, "result"));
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
    entry.error = e.contains("error") ? error.is_boolean() && error.get<bool>() : is_error(entry.outcome);
    return entry;
}

json cross_entry_to_json(const CrossEntry& e) {
    return json{{"topic", e.topic}, {"action", e.action}, {"credit", e.credit}, {"trust", e.confidence}};
}

bool valid_cross_entry(const json& e) {
    return e.is_object() && is_text(e, "topic") && is_text(e, "action") && is_number(e, "credit") &&
           is_number(e, "trust");
}

CrossEntry cross_entry_from(const json& e) {
    return CrossEntry{text_of(e, "topic"), text_of(e, "action"), shown_number(field(e, "credit")),
                      shown_number(field(e, "trust"))};
}

// What a record holds besides the trial state: the screen to reopen and its detail.
using Checkpointed = ResumePoint;

// What a record is read into.
struct Resumed {
    TrialState state;
    Checkpointed point;
};

enum class Presence {
    required,
    absent_is_empty_object,  // read and checked as {} when absent
    absent_is_empty_array,   // read and checked as [] when absent
    unchecked,               // never makes a record invalid; its reader copes with anything
};

// One field of the record, described once: its key, whether it may be
// absent, what makes its value acceptable on its own (the range checks of
// the validation), and how it is written from and read into the state. A
// reader runs only on a record whose every field passed its check. The
// checks between fields are the agreements below the table.
struct Field {
    const char* key;
    Presence presence;
    bool (*valid)(const json& value, const json& record);
    json (*write)(const TrialState& state, const Checkpointed& point);
    void (*read)(const json& value, Resumed& into);
};

// A whole number 0..max held in an int field of the state.
template <int TrialState::*Member, int Max>
constexpr Field count_field(const char* key) {
    return Field{
        key, Presence::required, [](const json& value, const json&) { return within(value, Max); },
        [](const TrialState& s, const Checkpointed&) { return json(s.*Member); },
        [](const json& value, Resumed& r) { r.state.*Member = static_cast<int>(*clamped_whole_number(value)); }};
}

// A list of history entries, each checked, written and read by its own functions.
template <typename Entry, std::vector<Entry> TrialState::*Member, bool (*Valid)(const json&),
          json (*ToJson)(const Entry&), Entry (*FromJson)(const json&)>
constexpr Field history_field(const char* key) {
    return Field{key, Presence::required, [](const json& value, const json&) { return all_elements(value, Valid); },
                 [](const TrialState& s, const Checkpointed&) {
                     json list = json::array();
                     for (const Entry& e : s.*Member) list.push_back(ToJson(e));
                     return list;
                 },
                 [](const json& value, Resumed& r) {
                     for (const json& e : value) (r.state.*Member).push_back(FromJson(e));
                 }};
}

// The stored names of the counters are the game's first names for them:
// "sway" is the credit, "trust" the confidence, "truths" the refutations,
// "perjuries" the bluffs, "story" the case and "character" the accused.
const Field FIELDS[] = {
    {"version", Presence::required,
     [](const json& value, const json&) {
         return value.is_number() && clamped_whole_number(value) == CHECKPOINT_VERSION;
     },
     [](const TrialState&, const Checkpointed&) { return json(CHECKPOINT_VERSION); }, [](const json&, Resumed&) {}},
    {"screen", Presence::required,
     [](const json& value, const json&) {
         return value.is_string() && checkpoint_screen_named(value.get_ref<const std::string&>()).has_value();
     },
     [](const TrialState&, const Checkpointed& p) { return json(checkpoint_screen_name(p.screen)); },
     [](const json& value, Resumed& r) { r.point.screen = *checkpoint_screen_named(value.get<std::string>()); }},
    {"detail", Presence::required, [](const json& value, const json&) { return value.is_string(); },
     [](const TrialState&, const Checkpointed& p) { return json(p.detail); },
     [](const json& value, Resumed& r) { r.point.detail = value.get<std::string>(); }},

    count_field<&TrialState::case_index, CASE_COUNT - 1>("story"),
    count_field<&TrialState::accused, static_cast<int>(CAST_SIZE) - 1>("character"),
    count_field<&TrialState::round_index, FACTS_PER_CASE>("round_i"),
    count_field<&TrialState::credit, MAX_CREDIT>("sway"),
    count_field<&TrialState::confidence, MAX_CONFIDENCE>("trust"),
    count_field<&TrialState::bluffs, FACTS_PER_CASE>("perjuries"),
    count_field<&TrialState::refutations, FACTS_PER_CASE>("truths"),
    count_field<&TrialState::confessions, FACTS_PER_CASE>("confessions"),
    count_field<&TrialState::maintained, FACTS_PER_CASE>("maintained"),
    count_field<&TrialState::avowed, FACTS_PER_CASE>("avowed"),
    // A trial never makes more than one error a round, but twice that is accepted.
    count_field<&TrialState::errors, 2 * FACTS_PER_CASE>("errors"),
    count_field<&TrialState::cross_index, FACTS_PER_CASE>("cross_i"),
    count_field<&TrialState::cross_penalty, FACTS_PER_CASE * AVOW_PENALTY>("cross_penalty"),
    count_field<&TrialState::credit_before_cross, MAX_CREDIT>("credit_before_cross"),

    // Only a stored boolean true makes an appeal.
    {"appeal", Presence::unchecked, nullptr, [](const TrialState& s, const Checkpointed&) { return json(s.appeal); },
     [](const json& value, Resumed& r) { r.state.appeal = value.is_boolean() && value.get<bool>(); }},
    {"daily", Presence::absent_is_empty_object, valid_daily,
     [](const TrialState& s, const Checkpointed&) { return s.daily ? daily_to_json(*s.daily) : json::object(); },
     [](const json& value, Resumed& r) {
         if (value.empty()) return;
         auto number = [&](const char* key) {
             return static_cast<int>(truncated_number(field(value, key)).value_or(0));
         };
         r.state.daily = DailyRecord{text_of(value, "date"), number("story"), number("character"), number("prosecutor"),
                                     number("mod")};
     }},
    // A prosecutor outside the cast reads as none; resuming then draws one.
    {"prosecutor", Presence::unchecked, nullptr,
     [](const TrialState& s, const Checkpointed&) { return json(s.prosecutor); },
     [](const json& value, Resumed& r) {
         const std::optional<long long> n = truncated_number(value);
         r.state.prosecutor = n && *n >= 0 && *n < static_cast<long long>(CAST_SIZE) ? static_cast<int>(*n) : -1;
     }},
    // The snapshot is only checked to be numbers; it is read within the
    // ranges of credit and confidence, so the round's change stays sane.
    {"snap", Presence::required,
     [](const json& value, const json&) {
         return value.is_object() && is_number(value, "sway") && is_number(value, "trust");
     },
     [](const TrialState& s, const Checkpointed&) {
         return json{{"sway", s.snap.credit}, {"trust", s.snap.confidence}};
     },
     [](const json& value, Resumed& r) {
         r.state.snap = Snap{truncated_within(field(value, "sway"), 0, MAX_CREDIT),
                             truncated_within(field(value, "trust"), 0, MAX_CONFIDENCE)};
     }},
    // The accused's line and expression; an expression the game does not
    // know is read as the smirk, as the portraits would draw it.
    {"reaction", Presence::required,
     [](const json& value, const json&) {
         return value.is_array() && value.size() == 2 && value[0].is_string() && value[1].is_string();
     },
     [](const TrialState& s, const Checkpointed&) {
         return json::array({s.reaction.line, expression_name(s.reaction.expression)});
     },
     [](const json& value, Resumed& r) {
         r.state.reaction = Reaction{value[0].get<std::string>(),
                                     expression_named(value[1].get<std::string>()).value_or(Expression::smirk)};
     }},
    // Round numbers from 1; how they agree with the rounds played is checked below.
    {"lie_rounds", Presence::required,
     [](const json& value, const json&) {
         return all_elements(value, [](const json& round) { return within(round, FACTS_PER_CASE); });
     },
     [](const TrialState& s, const Checkpointed&) { return json(s.lie_rounds); },
     [](const json& value, Resumed& r) {
         for (const json& round : value) r.state.lie_rounds.push_back(static_cast<int>(*clamped_whole_number(round)));
     }},
    {"choices", Presence::absent_is_empty_array,
     [](const json& value, const json&) { return all_elements(value, [](const json& c) { return c.is_string(); }); },
     [](const TrialState& s, const Checkpointed&) { return json(s.round_choices); },
     [](const json& value, Resumed& r) {
         for (const json& c : value) r.state.round_choices.push_back(c.get<std::string>());
     }},
    history_field<RoundEntry, &TrialState::trial_history, valid_round_entry, round_entry_to_json, round_entry_from>(
        "trial_history"),
    history_field<CrossEntry, &TrialState::cross_history, valid_cross_entry, cross_entry_to_json, cross_entry_from>(
        "cross_history"),
};

// The field's value in the record, with an absent optional field as its empty value.
const json& value_of(const Field& f, const json& record) {
    static const json empty_object = json::object();
    static const json empty_array = json::array();
    if (!record.contains(f.key)) {
        if (f.presence == Presence::absent_is_empty_object) return empty_object;
        if (f.presence == Presence::absent_is_empty_array) return empty_array;
    }
    return field(record, f.key);
}

// Agreements between the fields of a record read into a state.

bool incriminating_at(const Story& story, int position) {
    return position >= 0 && position < static_cast<int>(story.facts.size()) &&
           story.facts[static_cast<std::size_t>(position)].incriminating;
}

bool lists_match_their_counters(const TrialState& s) {
    return static_cast<int>(s.lie_rounds.size()) == s.bluffs &&
           static_cast<int>(s.trial_history.size()) == s.round_index &&
           static_cast<int>(s.cross_history.size()) == s.cross_index;
}

// Bluffs: increasing rounds already played, on incriminating facts of the case.
bool lies_are_played_truths(const TrialState& s, const Story& story) {
    int previous = 0;
    for (int round : s.lie_rounds) {
        if (round <= previous || round > s.round_index || !incriminating_at(story, round - 1)) return false;
        previous = round;
    }
    return true;
}

bool cross_counters_agree(const TrialState& s) {
    return s.cross_index <= s.bluffs && s.maintained + s.avowed == s.cross_index;
}

bool screen_agrees(CheckpointScreen screen, const TrialState& s, const Story& story) {
    switch (screen) {
        case CheckpointScreen::evidence: return s.round_index < FACTS_PER_CASE;
        case CheckpointScreen::truth: return s.round_index < FACTS_PER_CASE && incriminating_at(story, s.round_index);
        case CheckpointScreen::result: return s.round_index > 0;
        case CheckpointScreen::cross: return s.cross_index < s.bluffs;
        case CheckpointScreen::cross_result: return s.cross_index == s.bluffs && s.bluffs > 0;
    }
    return false;
}

// The record read into a state, when every field is acceptable and the
// fields agree with each other and with the loaded cases.
std::optional<Resumed> read_record(const json& record, const std::vector<Story>& stories) {
    if (!record.is_object()) return std::nullopt;
    for (const Field& f : FIELDS) {
        if (f.presence != Presence::unchecked && !f.valid(value_of(f, record), record)) return std::nullopt;
    }
    Resumed r;
    for (const Field& f : FIELDS) f.read(value_of(f, record), r);
    const TrialState& s = r.state;
    if (s.case_index >= static_cast<int>(stories.size())) return std::nullopt;
    const Story& story = stories[static_cast<std::size_t>(s.case_index)];
    if (!lists_match_their_counters(s) || !lies_are_played_truths(s, story) || !cross_counters_agree(s) ||
        !screen_agrees(r.point.screen, s, story)) {
        return std::nullopt;
    }
    return r;
}

}  // namespace

json checkpoint_record(const TrialState& state, CheckpointScreen screen, std::string_view detail) {
    const Checkpointed point{screen, std::string(detail)};
    json record = json::object();
    for (const Field& f : FIELDS) record[f.key] = f.write(state, point);
    return record;
}

void checkpoint(SaveFile& file, const TrialState& state, CheckpointScreen screen, std::string_view detail) {
    if (state.practice) return;
    json record = checkpoint_record(state, screen, detail);
    // The same record already on disk: a screen shown again after its
    // decision stored it, or a resumed screen, writes nothing.
    json& stored = file.save[save_key::ACTIVE_TRIAL];
    if (file.save_error.ok() && file.written() && stored == record) return;
    stored = std::move(record);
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
    // Whole numbers only: a rule 3.5 or a prosecutor -0.5 was never drawn,
    // and truncating them first would make them look like one that was.
    auto same = [&](const char* key) {
        std::optional<long long> mine = clamped_whole_number(field(value, key));
        std::optional<long long> theirs = clamped_whole_number(field(record, key));
        return mine && theirs && *mine == *theirs;
    };
    return same("story") && same("character") &&
           within(field(value, "mod"), static_cast<long long>(DAILY_MODS.size()) - 1) &&
           within(field(value, "prosecutor"), static_cast<long long>(CAST_SIZE) - 1);
}

bool valid_checkpoint(const json& value, const std::vector<Story>& stories) {
    return read_record(value, stories).has_value();
}

std::optional<ResumePoint> resume_trial_state(const json& save, Trial& trial) {
    std::optional<Resumed> resumed = read_record(value_at(save, save_key::ACTIVE_TRIAL), trial.content().stories);
    if (!resumed) return std::nullopt;

    TrialState& s = resumed->state;
    s.practice = false;
    if (s.prosecutor < 0 || s.prosecutor == s.accused) s.prosecutor = trial.pick_prosecutor(s.accused);
    s.facts = trial.content().stories[static_cast<std::size_t>(s.case_index)].facts;
    for (int round : s.lie_rounds) s.lies.push_back(s.facts[static_cast<std::size_t>(round - 1)]);
    // The round's own record of its choices says whether it objected to a
    // true statement; the counters may disagree with it in a stored record.
    s.objected_to_truth = holds_objection(s.round_choices);
    // The scoreboard shows the restored values without animating from others.
    s.last_shown = LastShown{s.credit, s.confidence};

    trial.state = std::move(s);
    // The stage mirrors the restored credit and accused, without animating.
    trial.notify_state_changed();
    return std::move(resumed->point);
}

}  // namespace dolvere::model
