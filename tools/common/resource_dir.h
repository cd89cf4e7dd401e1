#pragma once

// The build's resource folder (share/dolvere), where the tools read the
// game's fonts, content and generated assets. Every file of a tool sees this
// header; the path itself is in one generated file, so that the others
// compile the same from any clone and a compiler cache serves them.
namespace dolvere::tools {
const char* resource_dir();
}  // namespace dolvere::tools

#define DOLVERE_RESOURCE_DIR (::dolvere::tools::resource_dir())
