/*
 * Drives one voice of the mixer through commands, from the constructor that claims it to the
 * destructor that gives it back. When no voice was free, `_voice` stays -1 and playing, stopping
 * and the setters do nothing.
 */
#include "audio/player.h"

#include <algorithm>
#include <cmath>

#include "audio/decibels.h"
#include "audio/mixer.h"

namespace dolvere::audio {

Player::Player(Mixer& mixer, std::string_view bus) : _mixer(mixer) {
    const int index = _mixer.find_bus(bus).value_or(MASTER_BUS);
    _bus = _mixer.bus_name(index);
    _voice = _mixer.open_voice(index);
}

Player::~Player() {
    if (_voice >= 0) _mixer.close_voice(_voice, std::move(_sound));
}

void Player::play(SoundPtr sound) {
    if (_voice < 0 || !sound) return;
    MixCommand command;
    command.type = MixCommand::Type::voice_play;
    command.target = _voice;
    command.sound = sound.get();
    // The command's own number tells this play apart from every other.
    command.serial = _mixer._seq + 1;
    // The old sound goes along so that it outlives the switch. On failure the old sound and serial
    // stay in force.
    if (!_mixer.send(command, _sound)) return;
    _serial = command.serial;
    _sound = std::move(sound);
    _stopped = false;
    _mixer.report_start(_bus, *_sound, _volume_db, _speed);
}

void Player::stop() {
    if (_voice < 0 || !_sound) return;
    MixCommand command;
    command.type = MixCommand::Type::voice_stop;
    command.target = _voice;
    // `_sound` is kept, as the core may not have seen the stop yet.
    if (_mixer.send(command)) _stopped = true;
}

// After play number 12, a finished serial of 7 means still playing and 12 means ended.
bool Player::is_playing() const { return _sound && !_stopped && _mixer.engine().finished_serial(_voice) != _serial; }

void Player::set_volume_db(double db) {
    if (_voice < 0 || std::isnan(db)) return;
    MixCommand command;
    command.type = MixCommand::Type::voice_gain;
    command.target = _voice;
    command.value = db_to_gain(db);
    if (_mixer.send(command)) _volume_db = db;
}

void Player::set_speed(double speed) {
    if (_voice < 0 || !std::isfinite(speed) || speed <= 0.0) return;
    MixCommand command;
    command.type = MixCommand::Type::voice_speed;
    command.target = _voice;
    // The clamped value is also the one remembered: 0.001 is stored as 0.01.
    command.value = std::clamp(speed, 0.01, 100.0);
    if (_mixer.send(command)) _speed = command.value;
}

void Player::set_loop(std::int64_t begin, std::int64_t end) {
    if (_voice < 0) return;
    // Negative, empty or reversed regions become 0, 0, which the core takes as no loop.
    if (begin < 0 || end <= begin) begin = end = 0;
    MixCommand command;
    command.type = MixCommand::Type::voice_loop;
    command.target = _voice;
    command.begin = begin;
    command.end = end;
    if (!_mixer.send(command)) return;
    _loop_begin = begin;
    _loop_end = end;
}

double Player::position_seconds() const {
    if (_voice < 0 || !_sound) return 0.0;
    // The position counts the sound's own frames, so its rate applies, not the mixer's: frame
    // 22050 at 44100 Hz is 0.5 s.
    return _mixer.engine().position(_voice) / _sound->rate();
}

}  // namespace dolvere::audio
