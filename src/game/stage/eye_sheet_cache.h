#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/color.h"
#include "game/stage/stage_art.h"
#include "ui/image.h"

namespace dolvere::stage {

// Tinted eye sheets, made once per expression, colour and side and kept for
// the life of the stage under keys such as "shock|e83981|false".
class EyeSheetCache {
public:
    static std::string key(model::Expression expression, Color c, bool mirrored);

    // The tinted sheet, or null when the expression's sheet is missing (that
    // is remembered too, so storage is asked once).
    std::shared_ptr<const ui::Image> get(const StageArt& art, model::Expression expression, Color c, bool mirrored);

    std::size_t size() const { return _tinted.size(); }
    bool holds(const std::string& k) const { return _tinted.count(k) != 0; }
    // How many sheet files were read.
    int sheets_read() const { return _sheets_read; }

private:
    std::map<std::string, std::shared_ptr<const ui::Image>, std::less<>> _tinted;
    std::map<model::Expression, std::shared_ptr<const ui::Image>> _sheets;
    int _sheets_read = 0;
};

}  // namespace dolvere::stage
