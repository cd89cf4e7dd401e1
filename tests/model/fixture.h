#pragma once

// Small content for the model tests: in-memory records for the rules, and a
// complete data folder written to a temporary directory for the loader.

#include <filesystem>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/model/content.h"

namespace fixture {

using Json = nlohmann::json;

// A fact with three pieces of levels 1, 2, 3; invented ones are refuted by level 1.
dolvere::model::Fact fact(const std::string& id, bool incriminating);

// One case of eight facts; `pattern` says which are incriminating ('T') or
// invented ('F'), in round order, e.g. "FTFTFTFT".
dolvere::model::Story story(const std::string& prefix, const std::string& pattern);

// Content with four such cases and an argument entry {valid [1]} per invented fact.
dolvere::model::Content content(const std::string& pattern = "FTFTFTFT");

// The seven data files of a sound folder, by relative path ("data/story1.json").
std::map<std::string, Json> files();

// A fresh temporary resource folder, removed by the destructor.
class Folder {
public:
    Folder();
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    void write(const std::map<std::string, Json>& files) const;
    void write_text(const std::string& relative, const std::string& text) const;
    void remove(const std::string& relative) const;

private:
    std::filesystem::path _path;
};

}  // namespace fixture
