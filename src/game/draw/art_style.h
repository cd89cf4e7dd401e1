#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/color.h"
#include "core/geometry.h"
#include "game/model/cast.h"
#include "game/model/expression.h"
#include "ui/image.h"

namespace dolvere::ui {
class Canvas;
}

namespace dolvere::draw {

// A loaded illustration, shared: a texture the cache forgets stays valid for
// whoever still holds it.
using Texture = std::shared_ptr<const ui::Image>;

// The optional painted illustrations under assets/nuvira/. Every drawing that
// could show one asks here first and draws its procedural picture when the
// answer is none. Files load on demand into a cache bounded per sub-folder
// ("lot") that forgets the least recently used textures; a file that is missing
// is remembered as absent, so storage is searched once per name and run.
//
// Main thread only: the cache and the switch are process-wide.
class ArtStyle {
public:
    // The sub-folder of the resource folder that holds the illustrations.
    static constexpr std::string_view ROOT = "assets/nuvira";
    // Textures a lot keeps when LOT_LIMITS does not name it.
    static constexpr std::size_t DEFAULT_LOT_LIMIT = 8;

    struct LotLimit {
        std::string_view lot;
        std::size_t keep;
    };
    static constexpr LotLimit LOT_LIMITS[] = {
        {"fonds", 5}, {"yeux", 4}, {"portraits", 32}, {"promo", 1}, {"jures", 12}};

    // The portrait file suffix of each expression, in the order of model::Expression.
    static constexpr model::EnumNames<model::Expression, 8> EXPRESSION_SUFFIXES{
        {"neutre", "neutre", "joie", "joie", "joie", "choc", "choc", "abattu"}};

    static std::size_t lot_limit(std::string_view lot);
    static std::string_view suffix_of(model::Expression expression) { return EXPRESSION_SUFFIXES.of(expression); }

    // The game's read-only resource folder, set once at start-up; illustration
    // names are looked up in its ROOT sub-folder.
    static void set_resource_dir(const std::filesystem::path& dir);
    static std::filesystem::path root_dir();

    // Whether illustrations are present: probes "fonds/tribunal.png", then
    // "portraits/corbin_neutre.png", on the first call; later calls answer
    // from the memo.
    static bool available();

    // The switch every lookup obeys; start-up sets it from available().
    static bool illustrated();
    static void set_illustrated(bool on);

    // Lookups: a texture, or nullptr for none.
    static Texture texture(std::string_view rel);
    static Texture portrait(const model::Look& look, model::Expression expression);
    static Texture juror(int index, bool convinced);
    static Texture eyes(std::string_view id, model::Expression expression);
    static Texture backdrop(std::string_view key);

    // The region of a texture of size `texture_size` (in its pixels) that
    // fills a box of size `dst` without distortion: cropped about the centre,
    // never letterboxed.
    static Rect cover(Vec2 texture_size, Vec2 dst);
    static Rect cover(const ui::Image& texture, Vec2 dst);

    // Per point of `pts`, the normalised texture coordinate that lays the
    // texture over `box` in the manner of cover().
    static std::vector<Vec2> texture_coords(const std::vector<Vec2>& pts, const Rect& box,
                                            Vec2 texture_size);

    // Fills the polygon with the texture laid over `box` like cover(),
    // tinted by `modulate`.
    static void fill_polygon(ui::Canvas& canvas, const std::vector<Vec2>& pts, const Rect& box,
                             const Texture& texture,
                             Color modulate = Color{1.0, 1.0, 1.0, 1.0});

    // What the cache knows of a name, for tests and diagnostics.
    enum class Cached { no, texture, absent };
    static Cached cached(std::string_view rel);
    // Textures (not absent marks) the cache holds in a lot.
    static std::size_t textures_in(std::string_view lot);
    // How many times storage has been asked about a file since start-up (or
    // the last reset): a cache hit never adds to it.
    static std::size_t storage_reads();

    // Back to the start-up state: empty cache, no memo, not illustrated. The
    // resource folder is kept.
    static void reset();

private:
    static Texture load(const std::string& rel);
};

}  // namespace dolvere::draw
