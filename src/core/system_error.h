#pragma once

#include <string>

namespace dolvere {

// The system's failure code said in French, for the messages the player
// reads (the C library's own texts follow the machine's language, often
// English). A code without a text of its own is named by its number.
std::string system_error_text(int code);

}  // namespace dolvere
