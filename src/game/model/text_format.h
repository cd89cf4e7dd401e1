#pragma once

#include <string>

namespace dolvere::model {

// "%+d": "+" for zero and above, the ASCII hyphen-minus below.
std::string signed_int(int value);

// A loss as the fixed texts write it: the minus sign "−" (not a hyphen), then
// the amount. 6 gives "−6".
std::string loss_text(int amount);

// The credit change "%+d crédit", then ", +%d confiance" only when the
// confidence change is above zero.
std::string change_text(int credit_delta, int confidence_delta);

// The first letter upper-cased (Unicode), the rest kept.
std::string capitalized(const std::string& text);

}  // namespace dolvere::model
