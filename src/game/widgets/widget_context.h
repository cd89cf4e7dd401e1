#pragma once

#include <map>

#include "audio/sound.h"

namespace dolvere::audio {
class Mixer;
}

namespace dolvere::draw {
class ArtStyle;
class Fonts;
}  // namespace dolvere::draw

namespace dolvere::widgets {

// The voice blips, synthesised once per pitch for whoever owns the cache
// (the game keeps one for its whole run).
class BlipCache {
public:
    audio::SoundPtr blip(double frequency);

private:
    std::map<int, audio::SoundPtr> _blips;
};

// What a widget takes from the game before it enters a screen: it never
// reads the game's state or settings itself.
struct WidgetContext {
    bool reduce_motion = false;
    double text_scale = 1.0;        // 1.0, or 1.15 for large text
    audio::Mixer* mixer = nullptr;  // the blips' mixer; none: silent
    draw::Fonts* fonts = nullptr;
    draw::ArtStyle* art = nullptr;
    bool voices = true;          // the characters' voice blips
    BlipCache* blips = nullptr;  // none: each blip is synthesised when played
};

}  // namespace dolvere::widgets
