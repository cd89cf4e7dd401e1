#pragma once

#include <map>
#include <string>
#include <vector>

namespace dolvere::model {

// Four cases of eight facts, three evidence pieces each. The round loop
// follows the facts a case holds, but the fixed texts, the keys and the
// checkpoint's bounds assume these counts.
inline constexpr int CASE_COUNT = 4;
inline constexpr int FACTS_PER_CASE = 8;
inline constexpr int PIECES_PER_FACT = 3;

// One true statement related to a fact, offered as a piece of evidence.
struct EvidencePiece {
    int level = 0;      // the piece's tag within its fact; matched against ArgumentEntry::valid
    std::string text;   // shown on its button
    std::string proof;  // its source, shown as the tooltip
};

struct Truth {
    std::string text;
    std::string source;
};

// One round of a case.
struct Fact {
    std::string id;  // key into the argument table
    std::string topic;
    bool incriminating = false;  // true: the prosecutor states the truth
    Truth truth;
    std::string invented;                // the false variant: the claim, or the accused's lie
    std::vector<EvidencePiece> derived;  // in the rotated order, as shown
};

// A case file: its title and its eight facts in play order.
struct Story {
    std::string title;
    std::vector<Fact> facts;
};

// Which pieces contradict an invented statement, and why.
struct ArgumentEntry {
    std::vector<int> valid;
    std::string explanation;

    bool refutes(int level) const;
};

using ArgumentTable = std::map<std::string, ArgumentEntry, std::less<>>;

// A character's lines as accused: "motto", "refute", "mistake", "assume",
// "bluff". Only text values are kept.
using VoiceEntry = std::map<std::string, std::string, std::less<>>;
using VoiceTable = std::map<std::string, VoiceEntry, std::less<>>;

// A character's lines as prosecutor, as loaded: the text values by key ("open",
// "angry", "laugh", "refuted", "trapped", "assumed", "bluffed", "lost", "won")
// and its own round quips. A value that is not text is left out, so its
// default applies.
struct AccuserEntry {
    std::map<std::string, std::string, std::less<>> lines;
    std::vector<std::string> quips;
};

using AccuserTable = std::map<std::string, AccuserEntry, std::less<>>;

// Everything the data files hold, once loaded, checked and rotated.
struct Content {
    ArgumentTable arguments;  // includes the practice entries
    VoiceTable voices;
    AccuserTable accusers;       // empty when the optional file is absent or unusable
    std::vector<Story> stories;  // data/story1.json .. story4.json, case index 0..3
};

// The prosecutor's statement for a fact: the truth when it is incriminating,
// else the invention.
const std::string& claim(const Fact& f);

}  // namespace dolvere::model
