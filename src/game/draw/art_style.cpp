#include "game/draw/art_style.h"

#include <algorithm>
#include <list>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "ui/canvas.h"

namespace dolvere::draw {

namespace {

struct Entry {
    std::string name;
    Texture texture;  // nullptr: the file is absent
};

// Entries oldest first; the index finds a name's place in the list.
struct State {
    std::filesystem::path resource_dir;
    std::list<Entry> entries;
    std::unordered_map<std::string, std::list<Entry>::iterator> index;
    int memo = -1;  // -1 not probed, 0 no illustrations, 1 present
    bool illustrated = false;
    std::size_t storage_reads = 0;
};

State& state() {
    static State s;
    return s;
}

std::string_view lot_of(std::string_view rel) {
    const auto slash = rel.find('/');
    return slash == std::string_view::npos ? rel.substr(0, 0) : rel.substr(0, slash);
}

bool mipmapped_lot(std::string_view lot) { return lot == "portraits" || lot == "jures"; }

// Reads one file from storage: nullptr when it does not exist or does not load.
Texture read_file(const std::string& rel) {
    State& s = state();
    ++s.storage_reads;
    const std::filesystem::path path = ArtStyle::root_dir() / rel;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto loaded = ui::Image::load_png(path.string());
    if (!loaded.ok()) return nullptr;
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
void trim(std::string_view lot) {
    State& s = state();
    const std::size_t keep = std::max<std::size_t>(ArtStyle::lot_limit(lot), 1);
    std::size_t held = 0;
    for (const Entry& e : s.entries) {
        if (e.texture && lot_of(e.name) == lot) ++held;
    }
    for (auto it = s.entries.begin(); held > keep && it != s.entries.end();) {
        if (it->texture && lot_of(it->name) == lot) {
            s.index.erase(it->name);
            it = s.entries.erase(it);
            --held;
        } else {
            ++it;
        }
    }
}

}  // namespace

std::size_t ArtStyle::lot_limit(std::string_view lot) {
    for (const LotLimit& l : LOT_LIMITS) {
        if (l.lot == lot) return l.keep;
    }
    return DEFAULT_LOT_LIMIT;
}

void ArtStyle::set_resource_dir(const std::filesystem::path& dir) { state().resource_dir = dir; }

std::filesystem::path ArtStyle::root_dir() {
    return state().resource_dir / std::filesystem::path(std::string(ROOT));
}

Texture ArtStyle::load(const std::string& rel) {
    State& s = state();
    if (auto found = s.index.find(rel); found != s.index.end()) {
        auto it = found->second;
        if (!it->texture) return nullptr;
        s.entries.splice(s.entries.end(), s.entries, it);  // now the newest
        return it->texture;
    }
    Texture texture = read_file(rel);
    s.entries.push_back(Entry{rel, texture});
    s.index.emplace(rel, std::prev(s.entries.end()));
    if (texture) trim(lot_of(rel));
    return texture;
}

bool ArtStyle::available() {
    State& s = state();
    if (s.memo < 0) {
        const bool found = load("fonds/tribunal.png") != nullptr ||
                           load("portraits/corbin_neutre.png") != nullptr;
        s.memo = found ? 1 : 0;
    }
    return s.memo == 1;
}

bool ArtStyle::illustrated() { return state().illustrated; }
void ArtStyle::set_illustrated(bool on) { state().illustrated = on; }

Texture ArtStyle::texture(std::string_view rel) {
    if (!illustrated()) return nullptr;
    return load(std::string(rel));
}

Texture ArtStyle::portrait(const model::Look& look, model::Expression expression) {
    if (!illustrated()) return nullptr;
    const std::string id = look.id.empty() ? std::string("procureur") : look.id;
    if (id == "juge") return load("portraits/juge.png");
    const std::string stem = "portraits/" + id + "_";
    if (auto t = load(stem + std::string(suffix_of(expression)) + ".png")) return t;
    return load(stem + "neutre.png");
}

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
    if (strong && id != "juge") {
        if (auto t = load(stem + "_choc.png")) return t;
    }
    return load(stem + ".png");
}

Texture ArtStyle::backdrop(std::string_view key) {
    if (!illustrated()) return nullptr;
    if (!key.empty()) {
        if (auto t = load("fonds/" + std::string(key) + ".png")) return t;
    }
    return load("fonds/tribunal.png");
}

Rect ArtStyle::cover(Vec2 s, Vec2 dst) {
    if (s.x <= 0.0 || s.y <= 0.0 || dst.x <= 0.0 || dst.y <= 0.0) return Rect{Vec2{}, s};
    const double k = std::max(dst.x / s.x, dst.y / s.y);
    const Vec2 size = dst / k;
    return Rect{(s - size) * 0.5, size};
}

Rect ArtStyle::cover(const ui::Image& texture, Vec2 dst) {
    return cover(Vec2{static_cast<double>(texture.width()), static_cast<double>(texture.height())}, dst);
}

std::vector<Vec2> ArtStyle::texture_coords(const std::vector<Vec2>& pts, const Rect& box,
                                           Vec2 s) {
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

void ArtStyle::fill_polygon(ui::Canvas& canvas, const std::vector<Vec2>& pts, const Rect& box,
                            const Texture& texture, Color modulate) {
    if (!texture || pts.size() < 3) return;
    const Vec2 s{static_cast<double>(texture->width()), static_cast<double>(texture->height())};
    if (s.x <= 0.0 || s.y <= 0.0) return;
    const std::vector<Vec2> uv = texture_coords(pts, box, s);
    canvas.fill_polygon_textured(pts, uv, *texture, modulate);
}

ArtStyle::Cached ArtStyle::cached(std::string_view rel) {
    const State& s = state();
    const auto found = s.index.find(std::string(rel));
    if (found == s.index.end()) return Cached::no;
    return found->second->texture ? Cached::texture : Cached::absent;
}

std::size_t ArtStyle::textures_in(std::string_view lot) {
    std::size_t n = 0;
    for (const Entry& e : state().entries) {
        if (e.texture && lot_of(e.name) == lot) ++n;
    }
    return n;
}

std::size_t ArtStyle::storage_reads() { return state().storage_reads; }

void ArtStyle::reset() {
    State& s = state();
    s.entries.clear();
    s.index.clear();
    s.memo = -1;
    s.illustrated = false;
    s.storage_reads = 0;
}

}  // namespace dolvere::draw
