#pragma once

namespace dolvere::screens {

// Which decisions the current screen accepts. A decision is let through only
// in its own screen's phase, and moves the phase to `transition` until the
// next screen is built, so one screen takes exactly one decision.
enum class Phase { menu, evidence, truth, result, cross, transition };

}  // namespace dolvere::screens
