/*
 * Turns parsed JSON into the game's content tables and gathers problems as lines of French text.
 * The readers go on after most problems and leave a default in place, so one pass can report
 * several, and a caller must look at the problem list before relying on the result. A path is
 * passed down with the values, so a message can name the exact member. `strict` adds the
 * validator's authoring checks to the checks on shape. Arguments have to be read before stories,
 * because an invented fact is looked up in that table.
 */
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "game/model/cast.h"
#include "game/model/content_reader.h"
#include "game/model/honest_defence.h"
#include "game/model/json_reader.h"

namespace dolvere::model::content_reader {

namespace {

// Used in two ways under `strict`: a text under a key outside the list is reported, and each
// listed key must have a non-empty text for the whole cast. A new key here therefore calls for a
// new line from every character in data/voices.json.
constexpr std::array<std::string_view, 5> VOICE_KEYS{"motto", "refute", "mistake", "assume", "bluff"};
// "quips" is absent because it holds a list, and read_accusers handles it in a branch of its own.
constexpr std::array<std::string_view, 9> ACCUSER_LINE_KEYS{"open",    "angry",   "laugh", "refuted", "trapped",
                                                            "assumed", "bluffed", "lost",  "won"};
// Compared with their final space included: "Le Procès des Loups" matches the second, while "Le
// Procès du Loup" matches none and is reported.
constexpr std::array<std::string_view, 3> TITLE_PREFIXES{"Le Procès de la ", "Le Procès des ", "Le Procès de "};

// Decides how member_path writes a key. A digit is refused only in first place and a hyphen is
// accepted anywhere: `a1-b` passes, while `1a`, or a key with a space or an accent, does not.
bool is_identifier(std::string_view key) {
    if (key.empty()) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0) && c != '-') return false;
    }
    return true;
}

template <std::size_t N>
bool contains(const std::array<std::string_view, N>& keys, std::string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Voices and accusers are both checked against this one table, so a character added to it is
// expected in both files.
bool is_cast_name(std::string_view name) {
    return std::any_of(ACCUSED.begin(), ACCUSED.end(), [&](const CastRow& row) { return row.name == name; });
}

std::string plural(std::size_t n, std::string_view word) {
    // Gives "1 fait" and "7 faits"; a word whose plural is not formed with an s does not fit here.
    return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

// Reports a missing value or one that is not an object; true when usable.
bool expect_object(const Json& value, std::string_view path, Problems& problems) {
    if (value.is_object()) return true;
    problems.add(path, "est " + type_name(value) + " au lieu d'un objet");
    return false;
}

// `object` must be a JSON object, since find on another type yields end and the key would be
// reported as missing. The pointer leads into `object` and lasts no longer than it does. A null
// result has already been reported, so the caller only has to keep its default.
const Json* member(const Json& object, std::string_view key, std::string_view path, Problems& problems) {
    const auto found = object.find(key);
    if (found == object.end()) {
        problems.add(member_path(path, key), "manque");
        return nullptr;
    }
    return &*found;
}

}  // namespace

// Gives lines such as "data/story1.json : facts[2].id manque"; an empty path stands for the file
// as a whole and gives "data/story1.json : manque". The line goes into the caller's vector, which
// must outlive this object and may be shared by several of them.
void Problems::add(std::string_view path, std::string_view problem) {
    std::string line = _file + " : ";
    if (!path.empty()) line += std::string(path) + " ";
    line += problem;
    _sink->push_back(std::move(line));
}

// From "facts[2]" and "truth" comes `facts[2].truth`. A key that is no identifier goes in brackets
// and quotes without a dot, even at the root, so its spaces or dots cannot be taken for part of
// the path.
std::string member_path(std::string_view parent, std::string_view key) {
    if (!is_identifier(key)) return std::string(parent) + "[\"" + std::string(key) + "\"]";
    if (parent.empty()) return std::string(key);
    return std::string(parent) + "." + std::string(key);
}

std::string index_path(std::string_view parent, std::size_t index) {
    return std::string(parent) + "[" + std::to_string(index) + "]";
}

std::string type_name(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "un objet";
        case Json::value_t::array: return "une liste";
        case Json::value_t::string: return "un texte";
        case Json::value_t::boolean: return "un booléen";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: return "un nombre";
        // Reached by the library's binary and discarded values.
        default: return "une valeur inutilisable";
    }
}

std::optional<int> exact_whole_int(const Json& value) {
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(n);
    }
    if (value.is_number_unsigned()) {
        const auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(n);
    }
    // A number written with a fraction or an exponent arrives as a double even when it is whole:
    // 2.0 is accepted as 2, while 2.5 differs from its floor and is refused. The range is tested
    // before the cast because converting a double that does not fit in an int is undefined
    // behaviour.
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
            d > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(d);
    }
    return std::nullopt;
}

// A missing member, a value of the wrong type and a text that really is empty all return "", so
// only the problem list tells them apart. `non_empty` adds a report for the last case and leaves
// the returned value as it is.
std::string text_member(const Json& object, std::string_view key, std::string_view path, Problems& problems,
                        bool non_empty) {
    const Json* value = member(object, key, path, problems);
    if (value == nullptr) return "";
    if (!value->is_string()) {
        problems.add(member_path(path, key), "est " + type_name(*value) + " au lieu d'un texte");
        return "";
    }
    std::string text = value->get<std::string>();
    if (non_empty && text.empty()) problems.add(member_path(path, key), "est vide");
    return text;
}

std::optional<Json> parse(const std::string& text, Problems& problems) {
    JsonReading reading = read_bounded_json(text);
    if (!reading.value) problems.add("", reading.problem);
    // `value` is a member of a local, which a plain return would copy; the explicit move spares a
    // copy of the whole JSON tree.
    return std::move(reading.value);
}

// An entry that is an object is stored even when its members are faulty, so a fact that names it
// is not reported a second time as having no entry. An entry without a usable `valid` list refutes
// nothing.
ArgumentTable read_arguments(const Json& root, Problems& problems) {
    ArgumentTable table;
    if (!root.is_object()) {
        problems.add("", "contient " + type_name(root) + " au lieu d'un objet");
        return table;
    }
    for (const auto& [id, value] : root.items()) {
        const std::string path = member_path("", id);
        if (!expect_object(value, path, problems)) continue;
        ArgumentEntry entry;
        if (const Json* valid = member(value, "valid", path, problems)) {
            const std::string valid_path = member_path(path, "valid");
            if (!valid->is_array()) {
                problems.add(valid_path, "est " + type_name(*valid) + " au lieu d'une liste de nombres entiers");
            } else {
                // A bad level is left out and its neighbours are kept: [1, "x", 2.0] stores 1 and
                // 2 and reports the element at index 1.
                for (std::size_t i = 0; i < valid->size(); ++i) {
                    const auto level = exact_whole_int((*valid)[i]);
                    if (level) {
                        entry.valid.push_back(*level);
                    } else {
                        problems.add(index_path(valid_path, i),
                                     "vaut " + (*valid)[i].dump() + " au lieu d'un nombre entier");
                    }
                }
            }
        }
        entry.explanation = text_member(value, "explanation", path, problems);
        table.emplace(id, std::move(entry));
    }
    return table;
}

// A value of the wrong type is a problem in both modes, unlike in read_accusers, so it stops the
// game from loading. Unknown names, unknown keys and missing lines count only under `strict`;
// without it the unknown ones are stored unreported.
VoiceTable read_voices(const Json& root, Problems& problems, bool strict) {
    VoiceTable table;
    if (!root.is_object()) {
        problems.add("", "contient " + type_name(root) + " au lieu d'un objet");
        return table;
    }
    for (const auto& [name, value] : root.items()) {
        const std::string path = member_path("", name);
        if (strict && !is_cast_name(name)) problems.add(path, "n'est le nom d'aucun personnage");
        if (!expect_object(value, path, problems)) continue;
        VoiceEntry entry;
        for (const auto& [key, line] : value.items()) {
            const std::string line_path = member_path(path, key);
            // Tested before the key, so a value that is not text gets one report even when its key
            // is unknown too.
            if (!line.is_string()) {
                problems.add(line_path, "est " + type_name(line) + " au lieu d'un texte");
                continue;
            }
            if (strict && !contains(VOICE_KEYS, key)) problems.add(line_path, "n'est pas une réplique de l'accusé");
            entry.emplace(key, line.get<std::string>());
        }
        table.emplace(name, std::move(entry));
    }
    if (strict) {
        // The loop above sees only what the file holds; this one starts from the cast to find what
        // it lacks. A character absent from the table gets one report instead of one for each
        // line.
        for (const CastRow& row : ACCUSED) {
            const auto found = table.find(row.name);
            if (found == table.end()) {
                problems.add(member_path("", row.name), "manque");
                continue;
            }
            for (std::string_view key : VOICE_KEYS) {
                const auto line = found->second.find(key);
                if (line == found->second.end() || line->second.empty()) {
                    problems.add(member_path(member_path("", row.name), key), "manque ou est vide");
                }
            }
        }
    }
    return table;
}

// Without `strict` nothing is added to `problems`: unusable parts are dropped and the rest is
// kept.
AccuserTable read_accusers(const Json& root, Problems& problems, bool strict) {
    AccuserTable table;
    // The game tolerates anything here; only the validator reports it.
    if (!root.is_object()) {
        if (strict) problems.add("", "contient " + type_name(root) + " au lieu d'un objet");
        return table;
    }
    for (const auto& [name, value] : root.items()) {
        const std::string path = member_path("", name);
        if (strict && !is_cast_name(name)) problems.add(path, "n'est le nom d'aucun personnage");
        if (!value.is_object()) {
            if (strict) problems.add(path, "est " + type_name(value) + " au lieu d'un objet");
            continue;
        }
        AccuserEntry entry;
        for (const auto& [key, line] : value.items()) {
            const std::string line_path = member_path(path, key);
            // This branch has to come first and end in `continue`: further down, "quips" would be
            // reported both as an unknown key and as a value that is not text.
            if (key == "quips") {
                if (!line.is_array()) {
                    if (strict) problems.add(line_path, "est " + type_name(line) + " au lieu d'une liste de textes");
                    continue;
                }
                for (std::size_t i = 0; i < line.size(); ++i) {
                    const Json& quip = line[i];
                    if (quip.is_string()) {
                        entry.quips.push_back(quip.get<std::string>());
                    } else {
                        // A quip is shown "as text": keep the value's JSON text.
                        if (strict)
                            problems.add(index_path(line_path, i), "est " + type_name(quip) + " au lieu d'un texte");
                        entry.quips.push_back(quip.dump());
                    }
                }
                // Values kept as JSON text count as well, so two texts and a number make three and
                // pass this test. An empty list is reported here as having 0, a missing one after
                // the loop.
                if (strict && (entry.quips.size() < 3 || entry.quips.size() > 5)) {
                    problems.add(line_path, "a " + plural(entry.quips.size(), "réplique") + " au lieu de 3 à 5");
                }
                continue;
            }
            // An unknown key does not end the step: its text is still stored, and a value that is
            // not text gets a second report.
            if (strict && !contains(ACCUSER_LINE_KEYS, key)) problems.add(line_path, "n'est pas une réplique du procureur");
            if (!line.is_string()) {
                if (strict) problems.add(line_path, "est " + type_name(line) + " au lieu d'un texte");
                continue;
            }
            entry.lines.emplace(key, line.get<std::string>());
        }
        table.emplace(name, std::move(entry));
    }
    if (strict) {
        for (const CastRow& row : ACCUSED) {
            const auto found = table.find(row.name);
            if (found == table.end()) {
                // An entry that is there but unusable was reported above.
                if (!root.contains(std::string(row.name))) problems.add(member_path("", row.name), "manque");
                continue;
            }
            const std::string path = member_path("", row.name);
            for (std::string_view key : ACCUSER_LINE_KEYS) {
                const auto line = found->second.lines.find(key);
                if (line == found->second.lines.end() || line->second.empty()) {
                    problems.add(member_path(path, key), "manque ou est vide");
                }
            }
            // `at` cannot throw here, because a table entry exists only for a name the file holds
            // as an object. The JSON is asked rather than `entry.quips`, which is also empty for a
            // list that was empty or of the wrong type, both already reported.
            if (!root.at(std::string(row.name)).contains("quips"))
                problems.add(member_path(path, "quips"), "manque");
        }
    }
    return table;
}

namespace {

// An element that is not an object is dropped, while an object with a faulty member is kept with
// that member's default, level 0 or an empty text. The result can therefore hold fewer pieces than
// the list, but then a problem has been reported.
std::vector<EvidencePiece> read_pieces(const Json& fact, const std::string& path, Problems& problems, bool strict) {
    std::vector<EvidencePiece> pieces;
    const Json* derived = member(fact, "derived", path, problems);
    if (derived == nullptr) return pieces;
    const std::string derived_path = member_path(path, "derived");
    if (!derived->is_array()) {
        problems.add(derived_path, "est " + type_name(*derived) + " au lieu d'une liste de pièces");
        return pieces;
    }
    // A wrong count does not stop the reading, so the pieces that are there still get their own
    // checks.
    if (derived->size() != static_cast<std::size_t>(PIECES_PER_FACT)) {
        problems.add(derived_path,
                     "a " + plural(derived->size(), "pièce") + " au lieu de " + std::to_string(PIECES_PER_FACT));
    }
    // Starts empty for each fact, since a level tells pieces apart only within their fact. Levels
    // 1, 2, 1 are reported at `derived[2].level`.
    std::set<int> levels;
    for (std::size_t i = 0; i < derived->size(); ++i) {
        const Json& value = (*derived)[i];
        const std::string piece_path = index_path(derived_path, i);
        if (!expect_object(value, piece_path, problems)) continue;
        EvidencePiece piece;
        if (const Json* level = member(value, "level", piece_path, problems)) {
            if (const auto n = exact_whole_int(*level)) {
                piece.level = *n;
                // Two pieces with one level play correctly (both match it); it
                // is an authoring slip, so only the validator reports it.
                if (!levels.insert(*n).second && strict) {
                    problems.add(member_path(piece_path, "level"),
                                 std::to_string(*n) + " est déjà le niveau d'une autre pièce de ce fait");
                }
            } else {
                problems.add(member_path(piece_path, "level"), "vaut " + level->dump() + " au lieu d'un nombre entier");
            }
        }
        piece.text = text_member(value, "text", piece_path, problems);
        piece.proof = text_member(value, "proof", piece_path, problems);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

Fact read_fact(const Json& value, const std::string& path, const ArgumentTable* arguments, Problems& problems,
               bool strict) {
    Fact fact;
    fact.id = text_member(value, "id", path, problems);
    fact.topic = text_member(value, "topic", path, problems);
    // When this member is missing or not a boolean the flag stays false, so the fact goes on as an
    // invented one and is looked up in the argument table below.
    if (const Json* incriminating = member(value, "incriminating", path, problems)) {
        if (incriminating->is_boolean()) {
            fact.incriminating = incriminating->get<bool>();
        } else {
            problems.add(member_path(path, "incriminating"),
                         "est " + type_name(*incriminating) + " au lieu de true ou false");
        }
    }
    if (const Json* truth = member(value, "truth", path, problems)) {
        const std::string truth_path = member_path(path, "truth");
        if (expect_object(*truth, truth_path, problems)) {
            fact.truth.text = text_member(*truth, "text", truth_path, problems);
            fact.truth.source = text_member(*truth, "source", truth_path, problems);
        }
    }
    fact.invented = text_member(value, "invented", path, problems);
    fact.derived = read_pieces(value, path, problems, strict);
    // Needs the truth and the pieces filled in, hence its place after them. The pieces are still
    // in the order of the file here, which the reported indexes follow; the loader rotates them
    // afterwards.
    if (strict) check_sources(fact, path, problems);

    // `arguments` is null when the argument file gave no table. Skipping the lookup then keeps
    // that one failure from being repeated for each invented fact. Incriminating facts need no
    // entry, as their claim is true.
    if (arguments != nullptr && !fact.incriminating && !fact.id.empty()) {
        const auto entry = arguments->find(fact.id);
        if (entry == arguments->end()) {
            problems.add(member_path(path, "id"), "\"" + fact.id + "\" n'a pas d'entrée dans data/arguments.json");
        } else if (strict) {
            // An invented statement that no piece refutes cannot be won. The
            // format allows it (an empty `valid` list, an explanation saying
            // why none can), so the game plays it and only the validator
            // reports it.
            const bool refutable = std::any_of(fact.derived.begin(), fact.derived.end(),
                                               [&](const EvidencePiece& p) { return entry->second.refutes(p.level); });
            // With pieces at levels 1, 2 and 3, a `valid` of [2] is met by the second piece, while
            // [] or [4] is met by none and is reported.
            if (!refutable) {
                problems.add(path, "n'a aucune pièce dont le niveau figure dans data/arguments.json " +
                                       member_path(member_path("", fact.id), "valid"));
            }
        }
    }
    return fact;
}

}  // namespace

// Stops early only when the root or `facts` has the wrong type or is missing; the story then comes
// back without facts, though its title may be set.
Story read_story(const Json& root, const ArgumentTable* arguments, Problems& problems, bool strict) {
    Story story;
    if (!root.is_object()) {
        problems.add("", "contient " + type_name(root) + " au lieu d'un objet");
        return story;
    }
    story.title = text_member(root, "title", "", problems);
    // rfind started at 0 can match only at the very beginning, which makes it a prefix test. An
    // empty title is not put to this test.
    if (strict && !story.title.empty() &&
        std::none_of(TITLE_PREFIXES.begin(), TITLE_PREFIXES.end(),
                     [&](std::string_view prefix) { return story.title.rfind(prefix, 0) == 0; })) {
        problems.add("title", "ne commence ni par \"Le Procès de la \", ni par \"Le Procès des \", ni par \"Le Procès de \"");
    }
    const Json* facts = member(root, "facts", "", problems);
    if (facts == nullptr) return story;
    if (!facts->is_array()) {
        problems.add("facts", "est " + type_name(*facts) + " au lieu d'une liste de faits");
        return story;
    }
    // The facts present are still read: seven of them give "a 7 faits au lieu de 8" along with any
    // problems of their own.
    if (facts->size() != static_cast<std::size_t>(FACTS_PER_CASE)) {
        problems.add("facts",
                     "a " + plural(facts->size(), "fait") + " au lieu de " + std::to_string(FACTS_PER_CASE));
    }
    for (std::size_t i = 0; i < facts->size(); ++i) {
        const std::string path = index_path("facts", i);
        // A dropped element shifts the later facts down in `story.facts`, while their paths keep
        // the index from the file.
        if (!expect_object((*facts)[i], path, problems)) continue;
        story.facts.push_back(read_fact((*facts)[i], path, arguments, problems, strict));
    }
    return story;
}

void check_sources(const Fact& fact, std::string_view path, Problems& problems) {
    const auto check = [&](const std::string& source, const std::string& source_path) {
        // Testing for an empty source first also keeps back() from being called on an empty
        // string, which is undefined. The point must be the very last character, so a space after
        // it is reported.
        if (!source.empty() && source.back() != '.') problems.add(source_path, "ne finit pas par un point");
    };
    check(fact.truth.source, member_path(member_path(path, "truth"), "source"));
    for (std::size_t i = 0; i < fact.derived.size(); ++i) {
        check(fact.derived[i].proof, member_path(index_path(member_path(path, "derived"), i), "proof"));
    }
}

// Gives at most one report: the honest defence falls short of the normal threshold, or else it is
// enough for the appeal as well. A case between the two passes silently, as does one for which no
// balance can be worked out.
void check_balance(const Content& content, int case_index, Problems& problems) {
    // A claim no piece refutes is reported on its own fact.
    const auto balance = honest_balance(content, case_index);
    if (!balance) return;
    const std::string best = "une défense honnête finit au mieux à " + std::to_string(balance->credit) + " de crédit, ";
    if (!balance->wins_normal()) {
        problems.add("", best + "sous le seuil de " + std::to_string(balance->threshold) +
                             " : ce procès ne se gagne pas sans mentir");
    } else if (balance->wins_appeal()) {
        problems.add("", best + "assez pour le seuil de l'appel, " + std::to_string(balance->appeal_threshold) +
                             " : la vérité seule gagne l'appel");
    }
}

}  // namespace dolvere::model::content_reader
