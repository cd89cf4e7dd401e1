/*
 * Plays back what the main thread has queued. render first drains the queue through apply, which
 * edits the voice and bus tables, then works in blocks: sounding voices add into their bus, the
 * other buses add into the master, and the master passes the limiter before it is added to the
 * caller's buffer. The tables have no lock, so only the rendering thread may touch them.
 * Positions, finished serials, the last applied command and the limiter's count go back to the
 * other side as atomics.
 */
#include "audio/mix_engine.h"

#include <algorithm>
#include <cmath>

#include "audio/sound.h"

namespace dolvere::audio {

namespace {

// Catmull-Rom through four neighbours, at fraction f between s1 and s2:
// smooth enough that a slowed tone keeps no audible stair-step.
inline double cubic(double s0, double s1, double s2, double s3, double f) {
    // At f = 0 this gives s1 and at f = 1 it gives s2, so neighbouring segments join. The curve
    // can pass its neighbours: 0, 1, 1, 0 gives 1.125 at f = 0.5.
    return s1 + 0.5 * f * (s2 - s0 + f * (2.0 * s0 - 5.0 * s1 + 4.0 * s2 - s3 + f * (3.0 * (s1 - s2) + s3 - s0)));
}

// Brings 16-bit samples to full scale 1.0: -32768 becomes -1.0.
constexpr double SAMPLE_SCALE = 1.0 / 32768.0;

}  // namespace

MixEngine::MixEngine(double sample_rate) : _sample_rate(sample_rate), _limiter(sample_rate) {
    // No bus_open is sent for the master. render clears open buses only, so a closed master would
    // pile each block onto the last.
    _buses[MASTER_BUS].open = true;
}

void MixEngine::apply(const MixCommand& c) {
    switch (c.type) {
        case MixCommand::Type::bus_open:
            _buses[c.target].open = true;
            // Setting both gains starts the bus at its level, with no glide from the default.
            _buses[c.target].gain = _buses[c.target].gain_now = c.value;
            break;
        case MixCommand::Type::bus_gain: _buses[c.target].gain = c.value; break;
        case MixCommand::Type::bus_add_low_pass: {
            Bus& bus = _buses[c.target];
            // A filter's index is the count before it was added, which bus_effect_enabled relies
            // on. It starts switched off, so adding it changes nothing audible.
            if (bus.effect_count < MAX_BUS_EFFECTS) bus.effects[bus.effect_count++] = LowPass(c.value, _sample_rate);
            break;
        }
        case MixCommand::Type::bus_effect_enabled:
            if (c.index < _buses[c.target].effect_count) _buses[c.target].effects[c.index].set_enabled(c.value != 0.0);
            break;
        case MixCommand::Type::voice_open:
            // The whole slot is reset so that gain, speed and loop of an earlier player do not
            // carry over.
            _voices[c.target] = Voice{};
            _voices[c.target].open = true;
            _voices[c.target].bus = c.index;
            break;
        case MixCommand::Type::voice_close: _voices[c.target] = Voice{}; break;
        case MixCommand::Type::voice_play: {
            Voice& v = _voices[c.target];
            // Gain, speed and loop belong to the voice and stay as they are from one sound to the
            // next.
            v.sound = c.sound;
            v.serial = c.serial;
            v.position = 0.0;
            _feedback[c.target].position.store(0.0, std::memory_order_relaxed);
            // A new sound starts at its own level, not ramped from the old one's.
            v.gain_now = v.gain;
            break;
        }
        case MixCommand::Type::voice_stop: _voices[c.target].sound = nullptr; break;
        case MixCommand::Type::voice_gain:
            _voices[c.target].gain = c.value;
            // A voice without a sound is not mixed, so no block would carry out the glide.
            if (!_voices[c.target].sound) _voices[c.target].gain_now = c.value;
            break;
        case MixCommand::Type::voice_speed: _voices[c.target].speed = c.value; break;
        case MixCommand::Type::voice_loop:
            _voices[c.target].loop_begin = c.begin;
            _voices[c.target].loop_end = c.end;
            break;
    }
}

void MixEngine::finish(Voice& voice, int index) {
    voice.sound = nullptr;
    // Storing the serial rather than a flag keeps the end of an earlier play from being taken for
    // the end of a newer one.
    _feedback[index].finished.store(voice.serial, std::memory_order_release);
}

void MixEngine::mix_voice(Voice& voice, int index, float* into, int frames) {
    const Sound& sound = *voice.sound;
    const std::int16_t* samples = sound.samples().data();
    const std::int64_t length = sound.frames();
    const int channels = sound.channels();
    // A loop reaching past the sound is cut to its length: 200 to 5000 in a sound of 1000 frames
    // repeats 200 to 1000.
    const std::int64_t loop_end = std::min(voice.loop_end, length);
    const bool looping = loop_end > voice.loop_begin && voice.loop_begin >= 0;
    const std::int64_t loop_length = loop_end - voice.loop_begin;
    // Source frames per output frame: a 44100 Hz sound at speed 1 in a 48000 Hz mix advances
    // 0.91875.
    const double step = voice.speed * sound.rate() / _sample_rate;
    // Past the loop's end the next frames are the loop's start again, and
    // before a loop that starts at 0 comes its end: the seam is interpolated
    // as if the loop were one endless sound.
    auto frame_index = [&](std::int64_t i) {
        if (looping) {
            if (i >= loop_end) i -= loop_length;
            if (i < 0 && voice.loop_begin == 0) i += loop_length;
        }
        return i;
    };
    auto sample = [&](std::int64_t i, int channel) -> double {
        i = frame_index(i);
        // Neighbours outside the sound count as silence, such as frame -1 when the first frame is
        // interpolated.
        if (i < 0 || i >= length) return 0.0;
        return samples[i * channels + channel];
    };
    // From 0 to 1 over 256 frames, the last frame gets 255/256; the exact target is set after the
    // loop.
    const double gain_step = (voice.gain - voice.gain_now) / frames;
    for (int n = 0; n < frames; ++n) {
        // Subtracting the length keeps the fraction, so the pitch holds across the seam: in a loop
        // from 100 to 200, 200.4 becomes 100.4.
        if (looping && voice.position >= loop_end) voice.position -= loop_length;
        if (voice.position >= length) {
            finish(voice, index);
            break;
        }
        const auto i = static_cast<std::int64_t>(voice.position);
        const double f = voice.position - static_cast<double>(i);
        const double gain = (voice.gain_now + gain_step * n) * SAMPLE_SCALE;
        const double left = cubic(sample(i - 1, 0), sample(i, 0), sample(i + 1, 0), sample(i + 2, 0), f) * gain;
        double right = left;
        if (channels == 2) {
            right = cubic(sample(i - 1, 1), sample(i, 1), sample(i + 1, 1), sample(i + 2, 1), f) * gain;
        }
        into[2 * n] += static_cast<float>(left);
        into[2 * n + 1] += static_cast<float>(right);
        voice.position += step;
    }
    voice.gain_now = voice.gain;
    _feedback[index].position.store(voice.position, std::memory_order_relaxed);
}

void MixEngine::mix_bus(Bus& bus, float* into, int frames) {
    // Effects run in place, ahead of the gain, and also when no voice fed the bus, so filter tails
    // and crossfades go on through silence.
    for (int e = 0; e < bus.effect_count; ++e) bus.effects[e].process(bus.mix.data(), frames);
    // Volume changes glide over the block instead of stepping.
    const double gain_step = (bus.gain - bus.gain_now) / frames;
    for (int n = 0; n < frames; ++n) {
        const auto gain = static_cast<float>(bus.gain_now + gain_step * n);
        into[2 * n] += bus.mix[2 * n] * gain;
        into[2 * n + 1] += bus.mix[2 * n + 1] * gain;
    }
    bus.gain_now = bus.gain;
}

void MixEngine::render(float* out, int frames) {
    MixCommand command;
    std::uint64_t last = 0;
    // Draining comes before any mixing, so a call with 0 frames still applies the commands.
    while (_commands.pop(command)) {
        apply(command);
        last = command.seq;
    }
    // Published only after apply has dropped the old sound pointers, because the mixer frees
    // sounds on the strength of this number. Sequence numbers start at 1, so 0 means nothing was
    // popped.
    if (last != 0) _applied_seq.store(last, std::memory_order_release);

    // Pass 1 to 3 per block: voices into their buses, buses into the master,
    // the master out through the limiter.
    for (int done = 0; done < frames; done += BLOCK) {
        // 600 frames are mixed as 256, 256 and 88.
        const int count = std::min(BLOCK, frames - done);
        for (Bus& bus : _buses) {
            if (bus.open) std::fill_n(bus.mix.begin(), count * 2, 0.0f);
        }
        std::fill_n(_master_out.begin(), count * 2, 0.0f);
        for (int v = 0; v < MAX_VOICES; ++v) {
            Voice& voice = _voices[v];
            if (voice.open && voice.sound) mix_voice(voice, v, _buses[voice.bus].mix.data(), count);
        }
        Bus& master = _buses[MASTER_BUS];
        // These buses must all be in before the master is mixed; voices playing directly on the
        // master are already there.
        for (int b = MASTER_BUS + 1; b < MAX_BUSES; ++b) {
            Bus& bus = _buses[b];
            if (bus.open) mix_bus(bus, master.mix.data(), count);
        }
        float* dest = out + done * 2;
        // The master goes to a buffer of its own so that the limiter does not act on what the
        // caller already had in `out`.
        mix_bus(master, _master_out.data(), count);
        _limiter.process(_master_out.data(), count);
        for (int n = 0; n < count * 2; ++n) dest[n] += _master_out[n];
    }
    _frames_limited.store(_limiter.frames_limited(), std::memory_order_relaxed);
}

}  // namespace dolvere::audio
