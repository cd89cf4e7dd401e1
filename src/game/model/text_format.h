#pragma once

#include <string>

namespace dolvere::model {

// "%+d": "+" for zero and above, the ASCII hyphen-minus below.
std::string signed_int(int value);

// The credit change "%+d crédit", then ", +%d confiance" only when tg > 0.
std::string fmt(int ds, int tg);

// The first letter upper-cased (Unicode), the rest kept.
std::string capitalized(const std::string& text);

}  // namespace dolvere::model
