#pragma once

#include <cstddef>
#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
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
// is remembered as absent, so storage is searched once per name and cache.
// A file that exists but does not decode is logged once and counts as absent.
//
// Main thread only.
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

    // Illustrations from the ROOT sub-folder of the game's read-only
    // resource folder; an empty cache, no probe yet, not illustrated.
    explicit ArtStyle(std::filesystem::path resource_dir);
    // Moves keep the cache; a copy would point into the other's list.
    ArtStyle(ArtStyle&&) = default;
    ArtStyle& operator=(ArtStyle&&) = default;
    ArtStyle(const ArtStyle&) = delete;
    ArtStyle& operator=(const ArtStyle&) = delete;

    std::filesystem::path root_dir() const;

    // Whether illustrations are present: probes "fonds/tribunal.png", then
    // "portraits/corbin_neutre.png", on the first call; later calls answer
    // from the memo.
    bool available();

    // The switch every lookup obeys; start-up sets it from available().
    bool illustrated() const { return _illustrated; }
    void set_illustrated(bool on) { _illustrated = on; }

    // Lookups: a texture, or nullptr for none.
    Texture texture(std::string_view rel);
    Texture portrait(const model::Look& look, model::Expression expression);
    Texture juror(int index, bool convinced);
    Texture eyes(std::string_view id, model::Expression expression);
    Texture backdrop(std::string_view key);

    // The region of a texture of size `texture_size` (in its pixels) that
    // fills a box of size `dst` without distortion: cropped about the centre,
    // never letterboxed.
    static Rect cover(Vec2 texture_size, Vec2 dst);
    static Rect cover(const ui::Image& texture, Vec2 dst);

    // Per point of `pts`, the normalised texture coordinate that lays the
    // texture over `box` in the manner of cover().
    static std::vector<Vec2> texture_coords(const std::vector<Vec2>& pts, const Rect& box, Vec2 texture_size);

    // Fills the polygon with the texture laid over `box` like cover(),
    // tinted by `modulate`.
    static void fill_polygon(ui::Canvas& canvas, const std::vector<Vec2>& pts, const Rect& box, const Texture& texture,
                             Color modulate = Color{1.0, 1.0, 1.0, 1.0});

    // What the cache knows of a name, for tests and diagnostics.
    enum class Cached { no, texture, absent };
    Cached cached(std::string_view rel) const;
    // Textures (not absent marks) the cache holds in a lot.
    std::size_t textures_in(std::string_view lot) const;
    // How many times storage has been asked about a file: a cache hit never
    // adds to it.
    std::size_t storage_reads() const { return _storage_reads; }

private:
    struct Entry {
        std::string name;
        Texture texture;  // nullptr: the file is absent
    };

    Texture load(const std::string& rel);
    Texture read_file(const std::string& rel);
    void trim(std::string_view lot);

    std::filesystem::path _resource_dir;
    // Entries oldest first; the index finds a name's place in the list.
    std::list<Entry> _entries;
    std::unordered_map<std::string, std::list<Entry>::iterator> _index;
    int _memo = -1;  // -1 not probed, 0 no illustrations, 1 present
    bool _illustrated = false;
    std::size_t _storage_reads = 0;
};

}  // namespace dolvere::draw
