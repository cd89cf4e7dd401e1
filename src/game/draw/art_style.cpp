/*
 * Finds the game's illustrations by relative name, caches them and fits them into shapes. The
 * lookups for portraits, jurors, eyes and backdrops build a file name, try it through load(), and
 * most fall back to a plainer picture. The cache is a list ordered from oldest to newest use plus
 * an index from name to list position, and the two must change together. A file that could not be
 * loaded is cached as an entry without a texture, so it is not tried again on each request. The
 * first folder of a name is its lot, and each lot has its own limit.
 */
#include "game/draw/art_style.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "core/log.h"
#include "ui/canvas.h"

namespace dolvere::draw {

namespace {

// "portraits/juge.png" gives "portraits", and a name without a slash gives an empty lot. The
// result is a view into rel and must not outlive it.
std::string_view lot_of(std::string_view rel) {
    const auto slash = rel.find('/');
    return slash == std::string_view::npos ? rel.substr(0, 0) : rel.substr(0, slash);
}

bool mipmapped_lot(std::string_view lot) { return lot == "portraits" || lot == "jures"; }

}  // namespace

ArtStyle::ArtStyle(std::filesystem::path resource_dir) : _resource_dir(std::move(resource_dir)) {}

std::size_t ArtStyle::lot_limit(std::string_view lot) {
    for (const LotLimit& l : LOT_LIMITS) {
        if (l.lot == lot) return l.keep;
    }
    return DEFAULT_LOT_LIMIT;
}

std::filesystem::path ArtStyle::root_dir() const { return _resource_dir / std::filesystem::path(std::string(ROOT)); }

// Reads one file from storage: nullptr when it does not exist or does not load.
Texture ArtStyle::read_file(const std::string& rel) {
    // Counts attempts, so a missing file adds one as well.
    ++_storage_reads;
    const std::filesystem::path path = root_dir() / rel;
    std::error_code ec;
    // With an error code passed in, a path that cannot be examined counts as missing instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto loaded = ui::Image::load_png(path.string());
    if (!loaded.ok()) {
        // Remembered as absent by the caller, so this is said once per file.
        log_warning("illustration left out: " + loaded.error());
        return nullptr;
    }
    std::shared_ptr<ui::Image> image = std::move(loaded).value();
    if (!image) return nullptr;
    if (mipmapped_lot(lot_of(rel))) {
        // Characters and jurors are drawn far smaller than their files: a
        // chain of half-size levels keeps them from shimmering.
        if (image->level_count() == 1) image->generate_mipmaps();
        image->set_filter(ui::Filter::mipmapped);
    } else {
        image->set_filter(ui::Filter::bilinear);
    }
    return image;
}

// Keeps at most the lot's limit of textures, dropping the oldest; absent
// marks neither count nor go.
void ArtStyle::trim(std::string_view lot) {
    // At least one is kept, so the texture load() has just put at the back survives its own trim.
    const std::size_t keep = std::max<std::size_t>(lot_limit(lot), 1);
    std::size_t held = 0;
    for (const Entry& e : _entries) {
        if (e.texture && lot_of(e.name) == lot) ++held;
    }
    for (auto it = _entries.begin(); held > keep && it != _entries.end();) {
        if (it->texture && lot_of(it->name) == lot) {
            // The index entry goes first, because its key is read from the list node that the next
            // line destroys.
            _index.erase(it->name);
            it = _entries.erase(it);
            --held;
        } else {
            ++it;
        }
    }
}

// A hit on an absent mark returns at once, without touching storage or the order of the list.
Texture ArtStyle::load(const std::string& rel) {
    if (auto found = _index.find(rel); found != _index.end()) {
        auto it = found->second;
        if (!it->texture) return nullptr;
        // Splicing relinks the node without copying it, so the iterator stored in _index stays
        // valid.
        _entries.splice(_entries.end(), _entries, it);  // now the newest
        return it->texture;
    }
    Texture texture = read_file(rel);
    _entries.push_back(Entry{rel, texture});
    _index.emplace(rel, std::prev(_entries.end()));
    // An absent mark adds no texture, so only a real one can push its lot over the limit.
    if (texture) trim(lot_of(rel));
    return texture;
}

bool ArtStyle::available() {
    // A negative memo means the question has not been asked yet. Either of the two sample pictures
    // is enough for a yes, and the answer is then kept.
    if (_memo < 0) {
        const bool found = load("fonds/tribunal.png") != nullptr || load("portraits/corbin_neutre.png") != nullptr;
        _memo = found ? 1 : 0;
    }
    return _memo == 1;
}

Texture ArtStyle::texture(std::string_view rel) {
    if (!illustrated()) return nullptr;
    return load(std::string(rel));
}

// Tries the picture for the expression, then the neutral one, so a character with only a neutral
// file still shows. The id "juge" has a single picture whatever the expression.
Texture ArtStyle::portrait(const model::Look& look, model::Expression expression) {
    if (!illustrated()) return nullptr;
    const std::string id = look.id.empty() ? std::string("procureur") : look.id;
    if (id == "juge") return load("portraits/juge.png");
    const std::string stem = "portraits/" + id + "_";
    if (auto t = load(stem + std::string(suffix_of(expression)) + ".png")) return t;
    return load(stem + "neutre.png");
}

// Picture numbers run from 1 to 6: index 7 gives 2, and index -1 gives 6.
Texture ArtStyle::juror(int index, bool convinced) {
    if (!illustrated()) return nullptr;
    // Twelve jurors share six pictures; a negative index still lands on one.
    const int picture = ((index % 6) + 6) % 6 + 1;
    return load("jures/jure_" + std::to_string(picture) + (convinced ? "_pour" : "_contre") + ".png");
}

Texture ArtStyle::eyes(std::string_view id, model::Expression expression) {
    if (!illustrated() || id.empty()) return nullptr;
    const std::string stem = "yeux/" + std::string(id);
    using model::Expression;
    const bool strong =
        expression == Expression::shock || expression == Expression::despair || expression == Expression::angry;
    // Strong expressions try the "_choc" eyes first and fall back to the plain ones; "juge" goes
    // straight to the plain file.
    if (strong && id != "juge") {
        if (auto t = load(stem + "_choc.png")) return t;
    }
    return load(stem + ".png");
}

Texture ArtStyle::backdrop(std::string_view key) {
    if (!illustrated()) return nullptr;
    // An empty key would ask for "fonds/.png" and leave a useless absent mark in the cache.
    if (!key.empty()) {
        if (auto t = load("fonds/" + std::string(key) + ".png")) return t;
    }
    return load("fonds/tribunal.png");
}

// Gives the largest centred part of a source of size s that has the proportions of dst, in source
// pixels. For a 400x200 source and a 100x100 target, k is max(0.25, 0.5) = 0.5, so the part is
// 200x200 at (100, 0). If any dimension is zero or negative, the whole source is returned.
Rect ArtStyle::cover(Vec2 s, Vec2 dst) {
    if (s.x <= 0.0 || s.y <= 0.0 || dst.x <= 0.0 || dst.y <= 0.0) return Rect{Vec2{}, s};
    const double k = std::max(dst.x / s.x, dst.y / s.y);
    const Vec2 size = dst / k;
    return Rect{(s - size) * 0.5, size};
}

Rect ArtStyle::cover(const ui::Image& texture, Vec2 dst) {
    return cover(Vec2{static_cast<double>(texture.width()), static_cast<double>(texture.height())}, dst);
}

// Gives one coordinate per point, in the same order, as fractions of the source. With that 400x200
// source and a 100x100 box, the box's left edge maps to 100/400 = 0.25 and its right edge to 0.75.
// Both sides of s must be non-zero, which fill_polygon() checks before calling.
std::vector<Vec2> ArtStyle::texture_coords(const std::vector<Vec2>& pts, const Rect& box, Vec2 s) {
    const Rect r = cover(s, box.size);
    std::vector<Vec2> uv;
    uv.reserve(pts.size());
    for (const Vec2& p : pts) {
        const Vec2 u{box.size.x != 0.0 ? (p.x - box.position.x) / box.size.x : 0.0,
                     box.size.y != 0.0 ? (p.y - box.position.y) / box.size.y : 0.0};
        uv.push_back(Vec2{(r.position.x + u.x * r.size.x) / s.x, (r.position.y + u.y * r.size.y) / s.y});
    }
    return uv;
}

void ArtStyle::fill_polygon(ui::Canvas& canvas, const std::vector<Vec2>& pts, const Rect& box, const Texture& texture,
                            Color modulate) {
    if (!texture || pts.size() < 3) return;
    const Vec2 s{static_cast<double>(texture->width()), static_cast<double>(texture->height())};
    if (s.x <= 0.0 || s.y <= 0.0) return;
    const std::vector<Vec2> uv = texture_coords(pts, box, s);
    canvas.fill_polygon_textured(pts, uv, *texture, modulate);
}

// Looks without loading or refreshing the entry's age. "no" covers both a name not yet requested
// and a texture that trim() has dropped.
ArtStyle::Cached ArtStyle::cached(std::string_view rel) const {
    const auto found = _index.find(std::string(rel));
    if (found == _index.end()) return Cached::no;
    return found->second->texture ? Cached::texture : Cached::absent;
}

// Counts by the same rule as trim(), so absent marks are left out.
std::size_t ArtStyle::textures_in(std::string_view lot) const {
    std::size_t n = 0;
    for (const Entry& e : _entries) {
        if (e.texture && lot_of(e.name) == lot) ++n;
    }
    return n;
}

}  // namespace dolvere::draw
