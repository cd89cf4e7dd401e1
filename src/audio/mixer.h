#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "audio/mix_engine.h"
#include "audio/sound.h"
#include "platform/services.h"

namespace dolvere::audio {

// The game's mixer: named buses with a volume in decibels, all feeding the
// master, each with up to two effects (a switchable low-pass); players
// (audio::Player) on those buses. Everything here is called on the main
// thread; the mixing itself happens in `render`, on the audio device's thread
// or, headless, wherever the caller pulls. Changes reach the mixing core
// through a lock-free queue, and a sound handed to a player is kept alive
// here until the core has let go of it, so the audio thread never allocates,
// frees or waits.
//
// The mixer must outlive its players.
class Mixer : public platform::AudioSource {
public:
    explicit Mixer(double sample_rate = platform::AUDIO_SAMPLE_RATE);
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Becomes the platform's audio source and reports the sounds it starts
    // to it; the mixer unsets itself when it dies.
    void attach(platform::Services& services);

    // Buses. The master is bus 0, named "Master". A new bus feeds the master
    // at 0 dB; none is made past MAX_BUSES.
    std::optional<int> add_bus(std::string name);
    std::optional<int> find_bus(std::string_view name) const;
    int bus_count() const { return static_cast<int>(_buses.size()); }
    const std::string& bus_name(int bus) const { return _buses[bus].name; }
    void set_bus_volume_db(int bus, double db);
    double bus_volume_db(int bus) const { return _buses[bus].volume_db; }

    // Effects of a bus, in order. False when the bus has no room left.
    bool add_low_pass(int bus, double cutoff_hz);
    int effect_count(int bus) const { return static_cast<int>(_buses[bus].effects.size()); }
    double effect_cutoff(int bus, int effect) const { return _buses[bus].effects[effect].cutoff; }
    void set_effect_enabled(int bus, int effect, bool enabled);
    bool is_effect_enabled(int bus, int effect) const { return _buses[bus].effects[effect].enabled; }

    double sample_rate() const { return _sample_rate; }
    // Frames the master's limiter had to turn down so far (mixing thread's count).
    std::uint64_t frames_limited() const { return _engine->frames_limited(); }

    // AudioSource: mixes `frames` stereo frames into `out`.
    void render(float* interleaved_stereo, int frames) override;
    void set_device_thread(bool running) override;

private:
    friend class Player;

    struct Effect {
        double cutoff = 0.0;
        bool enabled = false;
    };
    struct BusInfo {
        std::string name;
        double volume_db = 0.0;
        std::vector<Effect> effects;
    };

    // Voices are the core's side of players; -1 when all are taken.
    int open_voice(int bus);
    void close_voice(int voice, SoundPtr sound);
    // Hands a command to the core, and `retired` to the bookkeeping until the
    // core has applied it. False when the core has stopped taking commands.
    bool send(MixCommand command, SoundPtr retired = nullptr);
    void release_retired();
    void report_start(const std::string& bus, const Sound& sound, double volume_db, double speed);
    const MixEngine& engine() const { return *_engine; }

    struct Retired {
        std::uint64_t seq = 0;
        SoundPtr sound;
    };

    double _sample_rate;
    std::unique_ptr<MixEngine> _engine;
    std::vector<BusInfo> _buses;
    std::array<bool, MAX_VOICES> _voice_taken{};
    std::vector<Retired> _retired;
    std::uint64_t _seq = 0;
    bool _device_thread = false;
    platform::Services* _services = nullptr;
};

}  // namespace dolvere::audio
