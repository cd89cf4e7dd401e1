/*
 * Builds predictable test content in two forms, structs in memory and JSON documents for disk,
 * with texts derived from fact ids such as "c1f3" or from cast names. The in-memory form is
 * layered: facts make a story and four stories make a content, which adds argument entries for the
 * invented facts. The JSON form repeats the same ids and wording, so a test of the loader and a
 * test of the rules can name the same fact. Folder owns a temporary directory and writes those
 * documents below it.
 */
#include "fixture.h"

#include <fstream>
#include <random>

#include "game/model/cast.h"

namespace fixture {

using namespace dolvere::model;

Fact fact(const std::string& id, bool incriminating) {
    Fact f;
    f.id = id;
    f.topic = "Sujet " + id;
    f.incriminating = incriminating;
    f.truth = Truth{"Vérité " + id + ".", "Source " + id + "."};
    f.invented = "Invention " + id + ".";
    // Levels count from 1 but the vector from 0, so derived[0] is the piece of level 1, the one
    // that refutes an invented fact here.
    for (int level = 1; level <= 3; ++level) {
        f.derived.push_back(EvidencePiece{level, "Pièce " + id + "/" + std::to_string(level),
                                          "Preuve " + id + "/" + std::to_string(level) + "."});
    }
    return f;
}

// Any character other than 'T' makes an invented fact, and the pattern's length sets the number of
// facts. Ids count from 1: prefix "c1f" with "FT" gives c1f1 invented and c1f2 incriminating.
Story story(const std::string& prefix, const std::string& pattern) {
    Story s;
    s.title = "Le Procès de " + prefix;
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        s.facts.push_back(fact(prefix + std::to_string(k + 1), pattern[k] == 'T'));
    }
    return s;
}

Content content(const std::string& pattern) {
    Content c;
    for (int i = 0; i < 4; ++i) {
        // A string, not a bare "c", on the left: g++ 12 warns falsely on a
        // short literal added to a temporary string when optimising.
        c.stories.push_back(story(std::string("c") + std::to_string(i + 1) + "f", pattern));
        // Incriminating facts get no entry. With the default pattern, the first case has arguments
        // for c1f1, c1f3, c1f5 and c1f7.
        for (const Fact& f : c.stories.back().facts) {
            if (!f.incriminating) c.arguments[f.id] = ArgumentEntry{{1}, "Explication " + f.id + "."};
        }
    }
    return c;
}

std::map<std::string, Json> files() {
    std::map<std::string, Json> out;
    Json arguments = Json::object();
    for (int c = 1; c <= 4; ++c) {
        Json facts = Json::array();
        for (int k = 1; k <= 8; ++k) {
            const std::string id = std::string("c") + std::to_string(c) + "f" + std::to_string(k);
            // Every other fact is true, but case 4's higher threshold needs
            // one refutation more, so the truth alone wins every case and no appeal.
            const bool incriminating = k % 2 == 0 && !(c == 4 && k == 8);
            Json derived = Json::array();
            for (int level = 1; level <= 3; ++level) {
                derived.push_back({{"level", level},
                                   {"text", "Pièce " + id + "/" + std::to_string(level)},
                                   {"proof", "Preuve " + id + "/" + std::to_string(level) + "."}});
            }
            facts.push_back({{"id", id},
                             {"topic", "Sujet " + id},
                             {"incriminating", incriminating},
                             {"truth", {{"text", "Vérité " + id + "."}, {"source", "Source " + id + "."}}},
                             {"invented", "Invention " + id + "."},
                             {"derived", derived}});
            // The inner {1} becomes a JSON array holding 1, matching the valid list that content()
            // gives its invented facts.
            if (!incriminating) arguments[id] = {{"valid", {1}}, {"explanation", "Explication " + id + "."}};
        }
        out["data/story" + std::to_string(c) + ".json"] = {{"title", "Le Procès des Essais " + std::to_string(c)},
                                                           {"facts", facts}};
    }
    out["data/arguments.json"] = arguments;
    Json voices = Json::object();
    Json accusers = Json::object();
    for (const CastRow& row : ACCUSED) {
        const std::string name(row.name);
        voices[name] = {{"motto", "Devise de " + name},
                        {"refute", "Réfuté !"},
                        {"mistake", "Raté."},
                        {"assume", "J'assume."},
                        {"bluff", "Je jure :"}};
        accusers[name] = {{"open", "Ouverture de " + name + "."},
                          {"angry", "Colère."},
                          {"laugh", "Rire."},
                          {"quips", {"Pique 0.", "Pique 1.", "Pique 2."}},
                          {"refuted", "Touché."},
                          {"trapped", "Piégé."},
                          {"assumed", "Acté."},
                          {"bluffed", "Bluff."},
                          {"lost", "Perdu."},
                          {"won", "Gagné."}};
    }
    out["data/voices.json"] = voices;
    out["data/accusers.json"] = accusers;
    return out;
}

// Draws names until one is free, then creates the folder and its "data" subfolder in one call, so
// the paths returned by files() can be written without creating any directory.
Folder::Folder() {
    std::random_device device;
    const auto base = std::filesystem::temp_directory_path();
    do {
        _path = base / ("dolvere_model_" + std::to_string(device()));
    } while (std::filesystem::exists(_path));
    std::filesystem::create_directories(_path / "data");
}

Folder::~Folder() {
    // With an error code, remove_all reports a file system failure instead of throwing, and an
    // exception leaving a destructor would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
}

void Folder::write(const std::map<std::string, Json>& files) const {
    for (const auto& [name, json] : files) write_text(name, json.dump(2));
}

// Replaces the whole file and keeps the bytes as given, so a test can store damaged text. The
// parent directory must exist already.
void Folder::write_text(const std::string& relative, const std::string& text) const {
    std::ofstream out(_path / relative, std::ios::binary | std::ios::trunc);
    out << text;
}

// A file that is already missing is not an error here, but other file system failures throw.
void Folder::remove(const std::string& relative) const { std::filesystem::remove(_path / relative); }

}  // namespace fixture
