/*
 * Finds a tinted sheet by its full key first, then falls back on the untinted sheet of the
 * expression, which serves every colour and both sides. The art is asked only the first time an
 * expression gets that far.
 */
#include "game/stage/eye_sheet_cache.h"

#include <cstdio>

#include "game/draw/eye_sheet.h"

namespace dolvere::stage {

std::string EyeSheetCache::key(model::Expression expression, Color c, bool mirrored) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%06x", static_cast<unsigned>(c.to_hex()));
    return std::string(model::expression_name(expression)) + "|" + hex + "|" + (mirrored ? "true" : "false");
}

std::shared_ptr<const ui::Image> EyeSheetCache::get(const StageArt& art, model::Expression expression, Color c,
                                                    bool mirrored) {
    const std::string k = key(expression, c, mirrored);
    if (auto it = _tinted.find(k); it != _tinted.end()) return it->second;

    auto sheet = _sheets.find(expression);
    if (sheet == _sheets.end()) {
        ++_sheets_read;
        sheet = _sheets.emplace(expression, art.eye_sheet(expression)).first;
    }
    // A null stays in _sheets but adds nothing to _tinted, so later calls end here again without
    // another read.
    if (!sheet->second) return nullptr;
    std::shared_ptr<const ui::Image> tinted = draw::tint_eye_sheet(*sheet->second, c, mirrored);
    _tinted.emplace(k, tinted);
    return tinted;
}

}  // namespace dolvere::stage
