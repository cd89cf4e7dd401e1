/*
 * Reads the data files into one Content, for the game and the validator alike. read_all runs the
 * same sequence for both, filling the tables while problems gather in one list, with `strict`
 * adding the authoring checks. load_content refuses the content when that list holds anything,
 * whereas check_content returns the list and drops the content. The order matters: practice
 * arguments are merged before the cases are read, because facts look up their entries there, and a
 * case is stored before its balance is checked.
 */
#include "game/model/content_loader.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "game/model/content_reader.h"
#include "game/model/practice_content.h"

namespace dolvere::model {

namespace {

using content_reader::Json;
using content_reader::Problems;

constexpr int CASE_COUNT = 4;

enum class FileState { missing, unreadable, read };

FileState read_file(const std::filesystem::path& path, std::string& out) {
    std::error_code ec;
    // With an error_code the test returns false instead of throwing, so a directory, or a path
    // that cannot be examined, counts as missing. `out` is written only on success.
    if (!std::filesystem::is_regular_file(path, ec)) return FileState::missing;
    std::ifstream in(path, std::ios::binary);
    if (!in) return FileState::unreadable;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return FileState::unreadable;
    out = text.str();
    return FileState::read;
}

// Reads and parses one required file; reports why when it cannot.
std::optional<Json> required_file(const std::filesystem::path& dir, const std::string& name,
                                  std::vector<std::string>& sink) {
    Problems problems(sink, name);
    std::string text;
    switch (read_file(dir / name, text)) {
        case FileState::missing: problems.add("", "manque"); return std::nullopt;
        case FileState::unreadable: problems.add("", "ne peut pas être lu"); return std::nullopt;
        case FileState::read: break;
    }
    return content_reader::parse(text, problems);
}

struct Loaded {
    Content content;
    std::vector<std::string> problems;
};

// The loading in its fixed order: arguments, voices, accusers, the practice
// merge, then the four cases with their evidence rotated.
Loaded read_all(const std::filesystem::path& resource_dir, bool strict) {
    Loaded loaded;
    Content& content = loaded.content;
    auto& sink = loaded.problems;

    bool arguments_read = false;
    if (auto root = required_file(resource_dir, "data/arguments.json", sink)) {
        Problems problems(sink, "data/arguments.json");
        content.arguments = content_reader::read_arguments(*root, problems);
        // Stays false when the file is missing, cannot be parsed or is not an object. Stories are
        // then read without a table, and the checks on balance and unused entries are skipped.
        arguments_read = root->is_object();
    }
    if (auto root = required_file(resource_dir, "data/voices.json", sink)) {
        Problems problems(sink, "data/voices.json");
        content.voices = content_reader::read_voices(*root, problems, strict);
    }
    {
        // Optional: a missing or unusable file leaves the table empty.
        std::vector<std::string> accuser_problems;
        // A separate list keeps even a parse failure here from making load_content fail. An absent
        // file adds no line, under `strict` either.
        Problems problems(accuser_problems, "data/accusers.json");
        std::string text;
        if (read_file(resource_dir / "data/accusers.json", text) == FileState::read) {
            if (auto root = content_reader::parse(text, problems)) {
                content.accusers = content_reader::read_accusers(*root, problems, strict);
            }
        }
        if (strict) sink.insert(sink.end(), accuser_problems.begin(), accuser_problems.end());
    }

    // The practice entries win over file entries of the same id.
    for (const auto& [id, entry] : PRACTICE_ARGUMENTS) content.arguments.insert_or_assign(id, entry);
    if (strict) {
        // The practice facts are cited like the case files.
        Problems problems(sink, "contenu de l'entraînement");
        for (std::size_t k = 0; k < PRACTICE.size(); ++k) {
            content_reader::check_sources(PRACTICE[k], content_reader::index_path("facts", k), problems);
        }
    }

    std::set<std::string, std::less<>> fact_ids;
    std::set<std::string, std::less<>> invented_ids;
    for (int c = 0; c < CASE_COUNT; ++c) {
        const std::string name = "data/story" + std::to_string(c + 1) + ".json";
        const std::size_t problems_before = sink.size();
        auto root = required_file(resource_dir, name, sink);
        Story story;
        if (root) {
            Problems problems(sink, name);
            story = content_reader::read_story(*root, arguments_read ? &content.arguments : nullptr, problems, strict);
            for (std::size_t k = 0; k < story.facts.size(); ++k) {
                Fact& fact = story.facts[k];
                // Done once the story's own problems are recorded, and before the balance is
                // worked out on the stored case.
                rotate_evidence(fact.derived, c, static_cast<int>(k));
                if (fact.id.empty()) continue;
                // The set spans all the cases, so an id used in the first and again in the third
                // is reported at the third. It fills only under `strict`.
                if (strict && !fact_ids.insert(fact.id).second) {
                    problems.add(content_reader::member_path(content_reader::index_path("facts", k), "id"),
                                 "\"" + fact.id + "\" est déjà l'identifiant d'un fait précédent");
                }
                if (!fact.incriminating) invented_ids.insert(fact.id);
            }
        }
        // Stored even when the file gave nothing, so that index `c` still means case `c`.
        content.stories.push_back(std::move(story));
        // Scores of a case that failed to read would only add noise.
        if (strict && arguments_read && sink.size() == problems_before) {
            Problems problems(sink, name);
            content_reader::check_balance(content, c, problems);
        }
    }

    if (strict && arguments_read) {
        Problems problems(sink, "data/arguments.json");
        for (const auto& [id, entry] : content.arguments) {
            // An entry for an incriminating fact is reported too, since only invented facts
            // consult the table. Practice ids are exempt because they were merged in above.
            if (PRACTICE_ARGUMENTS.count(id) == 0 && invented_ids.count(id) == 0) {
                problems.add(content_reader::member_path("", id), "n'est l'identifiant d'aucun fait inventé");
            }
        }
    }
    return loaded;
}

}  // namespace

void rotate_evidence(std::vector<EvidencePiece>& pieces, int case_index, int fact_index) {
    const std::size_t n = pieces.size();
    if (n == 0) return;
    const long long count = static_cast<long long>(n);
    const long long sum = static_cast<long long>(case_index) + fact_index;
    // The added `count` keeps the offset in 0..n-1 even for a negative sum. Case 3, fact 7 with
    // three pieces gives 10 % 3 = 1, so a, b, c becomes b, c, a. The early return above avoids a
    // remainder by zero.
    const auto offset = static_cast<std::size_t>(((sum % count) + count) % count);
    std::rotate(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(offset), pieces.end());
}

Result<Content> load_content(const std::filesystem::path& resource_dir) {
    Loaded loaded = read_all(resource_dir, false);
    // Only the first problem in reading order is returned, so a fault in data/arguments.json hides
    // one in a story.
    if (!loaded.problems.empty()) return make_error(loaded.problems.front());
    return std::move(loaded.content);
}

std::vector<std::string> check_content(const std::filesystem::path& resource_dir) {
    return read_all(resource_dir, true).problems;
}

}  // namespace dolvere::model
