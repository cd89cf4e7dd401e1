#pragma once

// Where the tests find the source tree, the build's resource folder (the one
// the game reads, share/dolvere) and the build folder. Every test file sees
// this header; the paths themselves are this build's, in one generated file,
// so that all other test files compile the same from any clone of the
// repository and a compiler cache serves them across clones.
namespace dolvere::test_dirs {
const char* source();
const char* resource();
const char* binary();
}  // namespace dolvere::test_dirs

#define DOLVERE_SOURCE_DIR (::dolvere::test_dirs::source())
#define DOLVERE_RESOURCE_DIR (::dolvere::test_dirs::resource())
#define DOLVERE_BINARY_DIR (::dolvere::test_dirs::binary())
