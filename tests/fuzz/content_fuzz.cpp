// Any bytes as a content file: the readers must report problems, never crash,
// whatever file the bytes stand for.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/model/content_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace dolvere::model;
    using namespace dolvere::model::content_reader;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> sink;
    Problems problems(sink, "data/fuzz.json");
    const auto root = parse(text, problems);
    if (!root) return 0;
    for (bool strict : {false, true}) {
        const ArgumentTable arguments = read_arguments(*root, problems);
        read_voices(*root, problems, strict);
        read_accusers(*root, problems, strict);
        Content content;
        content.arguments = arguments;
        content.stories.push_back(read_story(*root, &arguments, problems, strict));
        read_story(*root, nullptr, problems, strict);
        // The balance plays whatever the story holds, however many facts.
        check_balance(content, 0, problems);
    }
    return 0;
}
