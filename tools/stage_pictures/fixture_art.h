#pragma once

#include <filesystem>

namespace stage_pictures {

// Writes stand-in illustrations into `folder`/assets/nuvira: a painted
// backdrop (fonds/tribunal.png) and an eyes close-up (yeux/corbin.png), so
// the painted paths can be looked at without the real illustrations.
bool write_fixture_art(const std::filesystem::path& folder);

}  // namespace stage_pictures
