#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/player.h"
#include "game/sound/effects.h"
#include "ui/node.h"
#include "ui/weak.h"

namespace dolvere::audio {
class Mixer;
}

namespace dolvere::sound {

// The music's mood: the trial's, or the cross-examination's tension.
enum class MusicMood { normal, cross };

inline constexpr const char* SFX_BUS = "SFX";
inline constexpr const char* MUSIC_BUS = "Music";
inline constexpr const char* MUSIC_FILE = "assets/music/tribunal_loop.wav";
inline constexpr double MUSIC_FILTER_HZ = 900.0;

// Bus levels in dB for the sound settings' levels 0 ("COUPÉ"), 1 ("FAIBLE")
// and 2 ("NORMAL"). −80 dB is silent but still playing, so raising the level
// brings the music back where the loop has reached.
inline constexpr std::array<double, 3> SFX_DB{-80.0, -10.0, 0.0};
inline constexpr std::array<double, 3> MUSIC_DB{-80.0, -24.0, -15.0};

// The controller's sound: the "SFX" and "Music" buses, the effects player and
// the music that loops from start-up to the end of the run. A node, so the
// music's mood animation runs on the tree's clock: add it under the
// controller, which then calls beep, whoosh and music_mood in one line each.
class GameSound : public ui::Node {
public:
    // Sets up the buses, creates both players and starts the music from the
    // resource folder; a missing or broken music file leaves the "Music" bus
    // silent (one line in the log) and the effects unaffected.
    GameSound(audio::Mixer& mixer, const std::filesystem::path& resource_dir);

    // An impact at `freq` Hz lasting max(dur, 0.6) s; cuts off the effect
    // playing. The game's calls pass 0.25 to 0.4.
    void beep(double freq, double dur = 0.3);
    // A beep the game will soon play (a shot's impact, a fifth of a second
    // after it is fired) is made a share a frame from the next frames on,
    // so that no frame pays for it whole; beep plays it as made then,
    // finishing what is left. A beep already made or under way is left
    // alone.
    void prepare_beep(double freq, double dur = 0.3);
    // Whether that beep is made whole, ready to play at no cost.
    bool beep_ready(double freq, double dur = 0.3) const;
    // Samples made per frame for a prepared beep: a twelfth of one, about
    // a third of a millisecond.
    static constexpr std::size_t BEEP_SHARE = 2205;
    // The swept noise of title cards and shots; cuts off the effect playing.
    void whoosh();
    // The cross-examination muffles the music and slows it to 0.9 over
    // 0.6 s; the normal mood brings it back. The same mood twice does nothing.
    void music_mood(MusicMood mood);
    MusicMood mood() const { return _mood; }
    bool mood_animating() const { return static_cast<bool>(_mood_tween); }

    // The settings' levels 0..2 (out-of-range values are clamped).
    void set_sfx_level(int level);
    void set_music_level(int level);

    // The mixer, for the widgets' own players on the "SFX" bus.
    audio::Mixer& mixer() { return _mixer; }
    audio::Player& sfx() { return *_sfx; }
    audio::Player& music() { return *_music; }
    const audio::Player& sfx() const { return *_sfx; }
    const audio::Player& music() const { return *_music; }

    // Creates the buses and the music filter where they are missing; buses
    // already there are kept as they are.
    static void setup_buses(audio::Mixer& mixer);

protected:
    void update(double dt) override;

private:
    void start_music(const std::filesystem::path& resource_dir);
    // An effect is synthesised once and played again from then on: making
    // one costs milliseconds, which the frame that plays it cannot spare.
    const audio::SoundPtr& beep_sound(double freq, double dur);

    audio::Mixer& _mixer;
    std::unique_ptr<audio::Player> _sfx;
    std::unique_ptr<audio::Player> _music;
    MusicMood _mood = MusicMood::normal;
    ui::Weak<ui::Tween> _mood_tween;
    // The game beeps at a handful of pitches; a few tens of kilobytes each.
    struct MadeBeep {
        double freq = 0.0, dur = 0.0;
        audio::SoundPtr sound;
    };
    std::vector<MadeBeep> _beeps;
    std::vector<BeepSynth> _preparing;  // the first is being made
    const audio::SoundPtr& keep(double freq, double dur, audio::SoundPtr sound);
    audio::SoundPtr _whoosh;
};

}  // namespace dolvere::sound
