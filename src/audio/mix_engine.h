#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "audio/command_queue.h"
#include "audio/limiter.h"
#include "audio/low_pass.h"
#include "audio/mix_command.h"

namespace dolvere::audio {

class Sound;

inline constexpr int MAX_BUSES = 8;  // the master included
inline constexpr int MAX_VOICES = 64;
inline constexpr int MAX_BUS_EFFECTS = 2;
inline constexpr int MASTER_BUS = 0;

// The mixing core, run by whoever renders (the audio thread, or the main
// thread when there is no device thread). It applies queued commands at the
// start of each render, then mixes in fixed blocks: voices, resampled with
// cubic interpolation, into their bus; each bus through its effects and gain
// into the master; the master through its gain and the limiter into the
// output. It never allocates, locks or waits.
class MixEngine {
public:
    explicit MixEngine(double sample_rate);

    // Producer side (main thread).
    bool push(const MixCommand& command) { return _commands.push(command); }
    // The last command the core has applied.
    std::uint64_t applied_seq() const { return _applied_seq.load(std::memory_order_acquire); }
    // The serial of the last play that reached the end of its sound.
    std::uint64_t finished_serial(int voice) const { return _feedback[voice].finished.load(std::memory_order_acquire); }
    // Where the voice is in its sound, in the sound's frames.
    double position(int voice) const { return _feedback[voice].position.load(std::memory_order_relaxed); }
    std::uint64_t frames_limited() const { return _frames_limited.load(std::memory_order_relaxed); }

    // Consumer side: adds `frames` stereo frames into `out`.
    void render(float* out, int frames);

private:
    static constexpr int BLOCK = 256;

    struct Voice {
        bool open = false;
        int bus = MASTER_BUS;
        const Sound* sound = nullptr;
        std::uint64_t serial = 0;
        double position = 0.0;
        double gain = 1.0;
        double gain_now = 1.0;
        double speed = 1.0;
        std::int64_t loop_begin = 0;
        std::int64_t loop_end = 0;  // 0: no loop
    };
    struct Bus {
        bool open = false;
        double gain = 1.0;
        double gain_now = 1.0;
        int effect_count = 0;
        std::array<LowPass, MAX_BUS_EFFECTS> effects;
        std::array<float, BLOCK * 2> mix{};
    };
    struct Feedback {
        std::atomic<std::uint64_t> finished{0};
        std::atomic<double> position{0.0};
    };

    void apply(const MixCommand& command);
    void mix_voice(Voice& voice, int index, float* into, int frames);
    void finish(Voice& voice, int index);
    // The bus's effects, then its gain, adding into `into`.
    void mix_bus(Bus& bus, float* into, int frames);

    double _sample_rate;
    CommandQueue<MixCommand, 1024> _commands;
    std::atomic<std::uint64_t> _applied_seq{0};
    std::atomic<std::uint64_t> _frames_limited{0};
    std::array<Voice, MAX_VOICES> _voices{};
    std::array<Bus, MAX_BUSES> _buses{};
    std::array<Feedback, MAX_VOICES> _feedback{};
    std::array<float, BLOCK * 2> _master_out{};
    Limiter _limiter;
};

}  // namespace dolvere::audio
