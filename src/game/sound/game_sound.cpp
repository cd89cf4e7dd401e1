/*
 * Plays the beeps, the whoosh and the looping music through two mixer buses, one player on each. A
 * beep is sought among the finished ones, then among those still being prepared, and is
 * synthesised on the spot only when both fail. Preparation runs over frames: prepare_beep queues a
 * synth and switches processing on, and update advances the front of the queue until it joins the
 * finished beeps. Mood changes act on the music bus's first effect and the music player's speed,
 * while the level settings change only bus volumes.
 */
#include "game/sound/game_sound.h"

#include <algorithm>
#include <cmath>

#include "audio/mixer.h"
#include "audio/wav.h"
#include "core/log.h"
#include "game/sound/effects.h"
#include "ui/tween.h"

namespace dolvere::sound {

namespace {
constexpr double TENSE_SPEED = 0.9;
constexpr double MOOD_SECONDS = 0.6;
constexpr std::size_t KEPT_BEEPS = 8;

// Clamps before the cast, as a negative level would otherwise become a huge index: -1 gives 0 and
// 7 gives 2.
std::size_t level_index(int level) { return static_cast<std::size_t>(std::clamp(level, 0, 2)); }
}  // namespace

void GameSound::setup_buses(audio::Mixer& mixer) {
    for (const char* name : {SFX_BUS, MUSIC_BUS}) {
        if (!mixer.find_bus(name)) mixer.add_bus(name);
    }
    // The filter goes only on a bus without effects, so a second call does not stack another;
    // music_mood switches it as effect 0.
    const std::optional<int> music = mixer.find_bus(MUSIC_BUS);
    if (music && mixer.effect_count(*music) == 0) mixer.add_low_pass(*music, MUSIC_FILTER_HZ);
}

GameSound::GameSound(audio::Mixer& mixer, const std::filesystem::path& resource_dir) : _mixer(mixer) {
    name = "GameSound";
    setup_buses(_mixer);
    _sfx = std::make_unique<audio::Player>(_mixer, SFX_BUS);
    _music = std::make_unique<audio::Player>(_mixer, MUSIC_BUS);
    start_music(resource_dir);
}

void GameSound::start_music(const std::filesystem::path& resource_dir) {
    Result<audio::SoundPtr> loaded = audio::load_wav(resource_dir / MUSIC_FILE);
    if (!loaded) {
        log_warning("audio: no music: " + loaded.error());
        return;
    }
    const audio::SoundPtr& loop = loaded.value();
    // Looped whole, from the first frame to the last. (Its length in seconds
    // times its rate, counted in floating point, can fall a hair short and
    // drop the last frame of every turn.)
    _music->set_loop(0, loop->frames());
    _music->play(loop);
}

void GameSound::beep(double freq, double dur) {
    _sfx->set_volume_db(BEEP_DB);
    _sfx->play(beep_sound(freq, dur));
}

// The reference points into _beeps and holds only until the next keep, which may erase or
// reallocate. Pitch and duration must match exactly.
const audio::SoundPtr& GameSound::beep_sound(double freq, double dur) {
    for (const MadeBeep& made : _beeps) {
        if (made.freq == freq && made.dur == dur) return made.sound;
    }
    for (auto it = _preparing.begin(); it != _preparing.end(); ++it) {
        if (it->freq() == freq && it->dur() == dur) {
            // The sound is taken out before the erase destroys its synth.
            audio::SoundPtr sound = it->finish();
            _preparing.erase(it);
            return keep(freq, dur, std::move(sound));
        }
    }
    return keep(freq, dur, synth_beep(freq, dur));
}

// Eviction follows the order of insertion, not of use: a ninth beep drops the first, even one just
// replayed.
const audio::SoundPtr& GameSound::keep(double freq, double dur, audio::SoundPtr sound) {
    // Pitches the game computes would grow the list without end: the
    // oldest goes first.
    if (_beeps.size() >= KEPT_BEEPS) _beeps.erase(_beeps.begin());
    _beeps.push_back({freq, dur, std::move(sound)});
    return _beeps.back().sound;
}

void GameSound::prepare_beep(double freq, double dur) {
    if (beep_ready(freq, dur)) return;
    for (const BeepSynth& synth : _preparing) {
        if (synth.freq() == freq && synth.dur() == dur) return;
    }
    _preparing.emplace_back(freq, dur);
    // update switches processing off once the queue is empty, so each new entry has to switch it
    // on again.
    set_process(true);
}

bool GameSound::beep_ready(double freq, double dur) const {
    return std::any_of(_beeps.begin(), _beeps.end(),
                       [&](const MadeBeep& made) { return made.freq == freq && made.dur == dur; });
}

void GameSound::update(double /*dt*/) {
    if (_preparing.empty()) {
        set_process(false);
        return;
    }
    BeepSynth& synth = _preparing.front();
    if (synth.make(BEEP_SHARE)) {
        // Copied because synth refers into _preparing and dangles after the erase. At 44100 Hz a
        // 0.6 s beep is 26460 samples, so 12 shares of 2205, and the next in the queue waits until
        // then.
        const double freq = synth.freq(), dur = synth.dur();
        audio::SoundPtr sound = synth.finish();
        _preparing.erase(_preparing.begin());
        keep(freq, dur, std::move(sound));
    }
    if (_preparing.empty()) set_process(false);
}

void GameSound::whoosh() {
    // Set on every call, since beep leaves its own level on the same player.
    _sfx->set_volume_db(WHOOSH_DB);
    if (!_whoosh) _whoosh = synth_whoosh();
    _sfx->play(_whoosh);
}

void GameSound::music_mood(MusicMood mood) {
    if (mood == _mood) return;
    _mood = mood;
    const bool tense = _mood == MusicMood::cross;
    if (const std::optional<int> bus = _mixer.find_bus(MUSIC_BUS); bus && _mixer.effect_count(*bus) > 0) {
        _mixer.set_effect_enabled(*bus, 0, tense);
    }
    // A tween still running would go on writing the speed against the new one. The new one starts
    // from the current speed, so a change of mood halfway, at 0.95 say, makes no jump.
    if (ui::Tween* running = _mood_tween.get()) running->stop();
    audio::Player* music = _music.get();
    ui::Tween& tween = create_tween();
    tween.tween_method(
        *this, [music](double speed) { music->set_speed(speed); }, music->speed(), tense ? TENSE_SPEED : 1.0,
        MOOD_SECONDS);
    _mood_tween = tween;
}

void GameSound::set_sfx_level(int level) {
    if (const std::optional<int> bus = _mixer.find_bus(SFX_BUS)) {
        _mixer.set_bus_volume_db(*bus, SFX_DB[level_index(level)]);
    }
}

void GameSound::set_music_level(int level) {
    if (const std::optional<int> bus = _mixer.find_bus(MUSIC_BUS)) {
        _mixer.set_bus_volume_db(*bus, MUSIC_DB[level_index(level)]);
    }
}

}  // namespace dolvere::sound
