#pragma once

// Internal to the content loader: the checks that turn parsed JSON into
// content records while collecting every problem with its file and path.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/model/content.h"

namespace dolvere::model::content_reader {

using Json = nlohmann::json;

// Problems of one file, each written "<file>: <path> <problem>".
class Problems {
public:
    Problems(std::vector<std::string>& sink, std::string file) : _sink(&sink), _file(std::move(file)) {}

    void add(std::string_view path, std::string_view problem);
    const std::string& file() const { return _file; }
    std::size_t count() const { return _sink->size(); }

private:
    std::vector<std::string>* _sink;
    std::string _file;
};

// JSON paths as the messages write them: facts[4].derived, "Sœur Agnès".motto.
std::string member_path(std::string_view parent, std::string_view key);
std::string index_path(std::string_view parent, std::size_t index);

// "a number", "a text", ... for messages.
std::string type_name(const Json& value);

// The value as a whole number, when it is one (JSON reals like 1.0 included)
// that an int holds exactly; nothing for a larger one, never clamped: a
// shipped content file with such a number is reported, not repaired.
std::optional<int> exact_whole_int(const Json& value);

// The text at `key` of `object`, reporting a missing or ill-typed value (and
// an empty one when `non_empty`). Returns "" when there is a problem.
std::string text_member(const Json& object, std::string_view key, std::string_view path, Problems& problems,
                        bool non_empty = true);

// Parses a file's text within the bounds of all stored JSON (json_reader.h);
// on failure reports why and returns nothing.
std::optional<Json> parse(const std::string& text, Problems& problems);

ArgumentTable read_arguments(const Json& root, Problems& problems);
VoiceTable read_voices(const Json& root, Problems& problems, bool strict);
AccuserTable read_accusers(const Json& root, Problems& problems, bool strict);
// `arguments` is null when the argument file itself could not be read, so the
// missing-entry checks would only repeat that problem.
Story read_story(const Json& root, const ArgumentTable* arguments, Problems& problems, bool strict);

// Reports each source of a fact (its truth's and its pieces') that does not
// end with a full stop, the way every shipped citation is written.
void check_sources(const Fact& fact, std::string_view path, Problems& problems);

// Reports a case that an honest defence cannot win, or that it wins even in
// appeal, where the verdict tells the player that the truth alone could not
// suffice. `content` holds the case at `case_index` and the argument table.
void check_balance(const Content& content, int case_index, Problems& problems);

}  // namespace dolvere::model::content_reader
