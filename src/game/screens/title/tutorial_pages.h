#pragma once

#include <array>
#include <string>

namespace dolvere::screens {

// One page of the tutorial: a heading and its paragraph, its numbers from
// the rules of a normal trial. The pause menu's
// rules summary shows the same three pages.
struct TutorialPage {
    std::string heading;
    std::string paragraph;
};

const std::array<TutorialPage, 3>& tutorial_pages();

}  // namespace dolvere::screens
