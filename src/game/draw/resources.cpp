/*
 * The text engine is built first because the fonts are constructed from it, while the art cache
 * takes only the folder.
 */
#include "game/draw/resources.h"

#include "ui/text/text_engine.h"

namespace dolvere::draw {

Resources::Resources(const std::filesystem::path& resource_dir)
    : _text(ui::TextEngine::create()), _fonts(resource_dir, _text), _art(resource_dir) {}

Resources::~Resources() = default;

}  // namespace dolvere::draw
