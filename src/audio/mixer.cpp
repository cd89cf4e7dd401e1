/*
 * Keeps the main thread's record of buses, effects and taken voices, and turns each change into a
 * command for the core. The setters check their input, send, and update the record only if the
 * command was queued, so the getters do not report a refused change. Sounds the core may still be
 * reading wait in a retired list until it reports having applied the command that replaced them.
 */
#include "audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "audio/decibels.h"
#include "core/log.h"

namespace dolvere::audio {

Mixer::Mixer(double sample_rate) : _sample_rate(sample_rate), _engine(std::make_unique<MixEngine>(sample_rate)) {
    // Entry 0 stands for the bus the engine opens itself, so no command is sent.
    _buses.push_back(BusInfo{"Master", 0.0, {}});
}

Mixer::~Mixer() {
    if (_services) _services->set_audio_source(nullptr);
}

void Mixer::attach(platform::Services& services) {
    _services = &services;
    services.set_audio_source(this);
}

std::optional<int> Mixer::add_bus(std::string name) {
    if (bus_count() >= MAX_BUSES) return std::nullopt;
    // The new bus takes the next index in the list, so its record may be appended only once the
    // command is queued; otherwise the numbers here and in the core would drift apart.
    const int bus = bus_count();
    MixCommand command;
    command.type = MixCommand::Type::bus_open;
    command.target = bus;
    command.value = 1.0;
    if (!send(command)) return std::nullopt;
    _buses.push_back(BusInfo{std::move(name), 0.0, {}});
    return bus;
}

std::optional<int> Mixer::find_bus(std::string_view name) const {
    for (int b = 0; b < bus_count(); ++b) {
        // Names are not checked for duplicates when added; the first match wins.
        if (_buses[b].name == name) return b;
    }
    return std::nullopt;
}

void Mixer::set_bus_volume_db(int bus, double db) {
    if (bus < 0 || bus >= bus_count() || std::isnan(db)) return;
    MixCommand command;
    command.type = MixCommand::Type::bus_gain;
    command.target = bus;
    command.value = db_to_gain(db);
    if (send(command)) _buses[bus].volume_db = db;
}

bool Mixer::add_low_pass(int bus, double cutoff_hz) {
    if (bus < 0 || bus >= bus_count() || effect_count(bus) >= MAX_BUS_EFFECTS) return false;
    // Past half the sample rate a biquad's coefficients stop meaning a low-pass.
    if (!(cutoff_hz > 0.0 && cutoff_hz < _sample_rate / 2.0)) return false;
    MixCommand command;
    command.type = MixCommand::Type::bus_add_low_pass;
    command.target = bus;
    command.value = cutoff_hz;
    if (!send(command)) return false;
    // Appended in the order the core appends its filters, so one index means the same filter on
    // both sides. Both start switched off.
    _buses[bus].effects.push_back(Effect{cutoff_hz, false});
    return true;
}

void Mixer::set_effect_enabled(int bus, int effect, bool enabled) {
    if (bus < 0 || bus >= bus_count() || effect < 0 || effect >= effect_count(bus)) return;
    MixCommand command;
    command.type = MixCommand::Type::bus_effect_enabled;
    command.target = bus;
    command.index = effect;
    command.value = enabled ? 1.0 : 0.0;
    if (send(command)) _buses[bus].effects[effect].enabled = enabled;
}

int Mixer::open_voice(int bus) {
    const auto free = std::find(_voice_taken.begin(), _voice_taken.end(), false);
    if (free == _voice_taken.end()) return -1;
    const int voice = static_cast<int>(free - _voice_taken.begin());
    MixCommand command;
    command.type = MixCommand::Type::voice_open;
    command.target = voice;
    command.index = bus;
    // The slot is marked taken only after the open is queued, so a refused open leaves it free.
    if (!send(command)) return -1;
    *free = true;
    return voice;
}

void Mixer::close_voice(int voice, SoundPtr sound) {
    MixCommand command;
    command.type = MixCommand::Type::voice_close;
    command.target = voice;
    // A voice whose close was lost stays taken: the core may still play it.
    if (send(command, std::move(sound))) _voice_taken[voice] = false;
}

bool Mixer::send(MixCommand command, SoundPtr retired) {
    // Counted up even when the push fails, so numbers may skip but do not repeat. Player::play
    // relies on the next command getting exactly `_seq + 1`.
    command.seq = ++_seq;
    if (!_engine->push(command)) {
        // The core takes commands at every buffer; a full queue means the
        // device thread has stopped pulling. Say so once and drop the change.
        log_warning_once("audio queue full", "audio: the mixer is not keeping up, sound changes are lost");
        return false;
    }
    // Tagged with the command that makes the core let go: a sound replaced by command 12 is held
    // until the applied number is 12 or more.
    if (retired) _retired.push_back(Retired{command.seq, std::move(retired)});
    if (!_device_thread) {
        // Nobody mixes on another thread: the core takes the command now, so
        // no change waits for a render that may never come.
        float nothing[2] = {0.0f, 0.0f};
        // Zero frames drain the queue without mixing a block, so the buffer is not written.
        _engine->render(nothing, 0);
    }
    release_retired();
    return true;
}

void Mixer::release_retired() {
    const std::uint64_t applied = _engine->applied_seq();
    // Sounds are let go here, on the main thread, which keeps a last release off the audio thread.
    std::erase_if(_retired, [applied](const Retired& r) { return r.seq <= applied; });
}

void Mixer::report_start(const std::string& bus, const Sound& sound, double volume_db, double speed) {
    if (!_services) return;
    platform::SoundStarted started;
    started.bus = bus;
    started.sound = sound.name();
    started.frames = static_cast<long>(sound.frames());
    started.rate = sound.rate();
    started.channels = sound.channels();
    started.volume_db = volume_db;
    started.speed = speed;
    _services->sound_started(started);
}

void Mixer::render(float* interleaved_stereo, int frames) { _engine->render(interleaved_stereo, frames); }

void Mixer::set_device_thread(bool running) {
    // Commands still queued when the device thread stops are applied here, since no further pull
    // may come. The engine's state has no lock, so that thread must have left render before this
    // is called with false.
    _device_thread = running;
    if (!running) {
        float nothing[2] = {0.0f, 0.0f};
        _engine->render(nothing, 0);
        release_retired();
    }
}

}  // namespace dolvere::audio
