/*
 * Decides which evidence levels contradict an invented statement, and which text the prosecutor
 * states for a fact.
 */
#include "game/model/content.h"

#include <algorithm>

namespace dolvere::model {

bool ArgumentEntry::refutes(int level) const { return std::find(valid.begin(), valid.end(), level) != valid.end(); }

const std::string& claim(const Fact& f) { return f.incriminating ? f.truth.text : f.invented; }

}  // namespace dolvere::model
