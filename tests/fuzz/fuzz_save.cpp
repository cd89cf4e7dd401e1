// Feeds arbitrary bytes as save.json through everything that reads the save:
// the store, the clean-up, the settings, the checkpoint validation and (when
// valid) the rebuilding of the trial, the verdict readers and recording, the
// daily readers and the honors. Any crash, exception or sanitizer report is a
// bug; the results themselves are not checked.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/model/cast.h"
#include "game/model/checkpoint.h"
#include "game/model/daily.h"
#include "game/model/file_ops.h"
#include "game/model/honors.h"
#include "game/model/json_reader.h"
#include "game/model/progress_store.h"
#include "game/model/reset.h"
#include "game/model/save_sanitize.h"
#include "game/model/settings.h"
#include "game/model/trial.h"
#include "game/model/verdict_record.h"

namespace {

using namespace dolvere::model;

// The input is save.json; the backup does not exist. Nothing touches the disk.
class InputFileOps : public FileOps {
public:
    std::string text;

    // Creating, writing and renaming fail with EROFS, as on a read-only file system, while sync,
    // close and remove report success without doing anything.
    int create_fresh(const std::string&, int*) override { return EROFS; }
    int write_all(int, const char*, std::size_t) override { return EROFS; }
    int sync(int) override { return 0; }
    int close(int) override { return 0; }
    int rename(const std::string&, const std::string&) override { return EROFS; }
    int sync_dir(const std::string&) override { return 0; }
    int remove(const std::string&) override { return 0; }
    bool exists(const std::string& path) override { return path == "save.json"; }
    int kind_of(const std::string& path, Kind* kind) override {
        *kind = path == "save.json" ? Kind::regular : Kind::missing;
        return 0;
    }
    int write_in_place(const std::string&, const char*, std::size_t) override { return EROFS; }
    ReadOutcome read_file(const std::string& path, std::size_t max_bytes, std::string* out) override {
        if (path != "save.json") return {ReadStatus::missing};
        // The caller's limit is honoured, so an oversized input takes the too-large path and
        // leaves out untouched.
        if (text.size() > max_bytes) return {ReadStatus::too_large};
        *out = text;
        return {ReadStatus::ok};
    }
};

// Four cases with different mixes of incriminating facts, so that every rule
// of the checkpoint validation can pass or fail.
const Content& fuzz_content() {
    // Built on the first call and kept, so that later inputs meet the same cases without building
    // them again.
    static const Content content = [] {
        Content c;
        const char* patterns[] = {"FTFTFTFT", "TTFFTTFF", "TFTFTFTF", "FFTTTFFT"};
        for (int i = 0; i < 4; ++i) {
            Story story;
            story.title = "Le Procès de " + std::to_string(i);
            for (int k = 0; k < 8; ++k) {
                Fact f;
                // Ids such as c2f5 carry the case number because c.arguments is keyed by the fact
                // id alone; without it the four cases would overwrite each other's entries.
                f.id = "c" + std::to_string(i) + "f" + std::to_string(k);
                f.topic = "Sujet";
                f.incriminating = patterns[i][k] == 'T';
                f.truth = Truth{"Vérité.", "Source"};
                f.invented = "Invention.";
                for (int level = 1; level <= 3; ++level) f.derived.push_back(EvidencePiece{level, "Pièce", "Preuve"});
                // Only facts that do not incriminate get an argument entry. This has to come
                // before f is moved into the story, since it reads f.id.
                if (!f.incriminating) c.arguments[f.id] = ArgumentEntry{{1}, "Explication."};
                story.facts.push_back(std::move(f));
            }
            c.stories.push_back(std::move(story));
        }
        return c;
    }();
    return content;
}

void read_everything(const nlohmann::json& save) {
    // Volatile, so that the compiler must keep the additions and the results count as used.
    volatile std::size_t sink = 0;
    for (int i = 0; i < 4; ++i) {
        sink = sink + acquitted_names(save, i, false).size() + acquitted_names(save, i, true).size();
        // Taking the low bit turns any stored number, negative or huge, into 0 or 1 before the
        // conversion.
        sink = sink + static_cast<std::size_t>(previous_best(save, result_key(i, false)) & 1);
    }
    for (const CastRow& row : ACCUSED) sink = sink + static_cast<std::size_t>(accuser_record(save, row.name)[1] & 1);
    using namespace std::chrono;
    // A fixed day keeps a replayed input independent of the clock.
    sink = sink + static_cast<std::size_t>(daily_streak(save, 2026y / December / 30d));
    sink = sink + static_cast<std::size_t>(daily_wins(save));
    sink = sink + static_cast<std::size_t>(earned_honors(honors(save)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static InputFileOps ops;
    ops.text.assign(reinterpret_cast<const char*>(data), size);

    nlohmann::json save = ProgressStore::read("save.json", ops);
    sanitize_save(save);
    // Settings are normalised on a copy, so the readers below see the save just as sanitize_save
    // left it.
    nlohmann::json settings = save;
    normalise_settings(settings);
    read_everything(save);

    // contains is asked first because operator[] throws on a json that is neither object nor null,
    // and would insert a missing key.
    const nlohmann::json& record = save.contains("active_trial") ? save["active_trial"] : nlohmann::json();
    (void)valid_checkpoint(record, fuzz_content().stories);

    // Each draw returns its lower bound, so the same input replays the same trial.
    Trial trial(fuzz_content(), [](int lo, int) { return lo; });
    if (resume_trial_state(save, trial)) {
        // The verdict goes into a copy; the daily and accuser changes further down start again
        // from save.
        nlohmann::json after = save;
        if (trial.state.daily) (void)daily_share(trial);
        (void)record_verdict(after, trial);
        read_everything(after);
        (void)checkpoint_record(trial.state, CheckpointScreen::evidence, "");
    }

    nlohmann::json changed = save;
    record_daily(changed, "2026-12-30", size % 2 == 0);
    // The input length picks the arguments: size % 13 - 1 runs from -1 to 11, so size 26 passes
    // -1, which is no cast index, and size 25 passes 11.
    count_accuser(changed, static_cast<int>(size % 13) - 1, size % 3 == 0);
    read_everything(changed);
    (void)write_compact_json(changed);
    reset_progress(changed);
    return 0;
}
