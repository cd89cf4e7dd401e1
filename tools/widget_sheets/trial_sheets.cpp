/*
 * Renders trial widgets into contact-sheet images and writes two sound tracks, so that their
 * behaviour at fixed instants can be judged from files. Each picture takes the same path: a Scene
 * slightly larger than the widget is built, the widget is configured inside it, the scene is
 * settled for a chosen number of seconds and its picture is taken. The write functions gather
 * these pictures with captions and pass them to write_sheet. The illustrated bands also need a
 * temporary folder of painted portraits. Sounds use no scene: samples are laid into buffers at
 * computed times and saved as WAV.
 */
#include "trial_sheets.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/temp_dir.h"
#include "game/draw/art_style.h"
#include "game/draw/fonts.h"
#include "game/draw/palette.h"
#include "game/draw/resources.h"
#include "game/model/cast.h"
#include "game/widgets/band.h"
#include "game/widgets/dialogue.h"
#include "game/widgets/hud_script.h"
#include "game/widgets/stamp.h"
#include "game/widgets/vote.h"
#include "ui/box_container.h"
#include "ui/canvas_cairo.h"

#include "../make_music/wav_writer.h"
#include "sheet_scene.h"

namespace dolvere::sheets {

namespace {

using widgets::Band;
using widgets::HudScript;
using widgets::Stamp;
using widgets::Vote;
using E = model::Expression;
using Chip = widgets::Stamp::Chip;

// Returns the first error in list order, or success if there is none. The calls inside the braces
// have all run before this body starts, so a failed first file does not keep the second from being
// attempted.
Result<void> combine(std::initializer_list<Result<void>> results) {
    for (const Result<void>& r : results) {
        if (!r.ok()) return r;
    }
    return {};
}

// A folder of stand-in illustrations: painted-looking portraits of the
// prosecutor and of Capitaine Orsay, so the band's illustrated path shows.
class IllustrationFixture {
public:
    // Its own fresh folder, so that two runs at once do not paint over each
    // other's portraits.
    explicit IllustrationFixture(TempDir dir) : _dir(std::move(dir)) {
        // Both portraits are on disk before the ArtStyle is built on the folder. From here on the
        // folder is reached through _dir, because the parameter has been moved from.
        paint("portraits/procureur_neutre.png", Color::from_hex(0x7a2a5a), draw::SKIN);
        paint("portraits/orsay_choc.png", Color::from_hex(0x1d3a5a), Color::from_hex(0x8a5a3c));
        _art.emplace(_dir.path());
        _art->set_illustrated(true);
    }

    // The reference is good only while the fixture lives.
    draw::ArtStyle& art() { return *_art; }

private:
    // `rel` is taken below ArtStyle::ROOT inside the temporary folder, the same root the ArtStyle
    // is given.
    void paint(const std::string& rel, Color backdrop, Color skin) {
        const std::filesystem::path path = _dir.path() / draw::ArtStyle::ROOT / rel;
        std::filesystem::create_directories(path.parent_path());
        ui::CairoCanvas c(256, 256);
        // Sixteen strips of 16 pixels fill the 256-pixel height, lightened from 0 at the top to
        // 0.45 (15 * 0.03) at the bottom.
        for (int band = 0; band < 16; ++band) {
            c.fill_rect(Rect(0, band * 16.0, 256, 16), backdrop.lightened(band * 0.03));
        }
        c.fill_polygon(std::vector<Vec2>{{40, 256}, {60, 200}, {196, 200}, {216, 256}}, draw::BLACK);
        // The face is drawn before the eyes and mouth, which lie within its 70-pixel radius and
        // would otherwise be covered.
        c.fill_disc(Vec2(128, 120), 70, skin);
        c.fill_disc(Vec2(104, 110), 9, draw::BLACK);
        c.fill_disc(Vec2(152, 110), 9, draw::BLACK);
        c.line(Vec2(100, 160), Vec2(156, 156), draw::ROSE, 6);
        (void)c.write_png(path.string());
    }
    // Declared before _art because members are destroyed in reverse order: the ArtStyle goes
    // first, then the folder it was built on.
    TempDir _dir;
    // Optional because it can only be built in the constructor body, after the portraits are
    // painted.
    std::optional<draw::ArtStyle> _art;
};

// One band to picture. The cells are filled by position, so reordering fields changes the meaning
// of every brace list below; the last two may be left out.
struct BandCell {
    std::string caption;
    std::string who;
    std::string text;
    Color colour;
    model::Expression expr;
    std::string sub;
    model::Look look;
    double seconds;  // how long after the band opened
    double width = 640.0;
    double portrait = Band::PORTRAIT;
};

// Builds one band in a scene of its own and pictures it `seconds` after opening. The scene leaves
// 20 units around the list, so a 640-wide band gets a 680-wide scene. The caption is not used
// here; callers attach it to the sheet's Cell.
std::shared_ptr<const ui::Image> render_band(draw::Resources& drawing, draw::ArtStyle& art, const BandCell& cell) {
    Scene scene(drawing, Vec2(cell.width + 40.0, 230.0));
    auto& list = scene.tree.root().add<ui::VBoxContainer>();
    list.set_rect(Rect(20, 20, cell.width, 190));
    widgets::DialogueSettings settings;
    settings.fonts = &drawing.fonts();
    settings.art = &art;
    Band& band =
        widgets::dialogue(list, cell.who, cell.text, cell.colour, settings, cell.expr, cell.sub, true, cell.look);
    // Set before settling, so that the picture is taken with this size.
    band.set_portrait_size(cell.portrait);
    scene.settle(cell.seconds);
    return scene.picture();
}

// Shared by the procedural and illustrated prosecutor cells, so that at equal times they differ
// only in the art.
const char* const CLAIM =
    "La Grande Muraille de Chine est visible à l'œil nu depuis la Lune, tous les astronautes l'affirment.";

std::vector<BandCell> band_cells() {
    // The look and the colour must use the same index to belong to the same character.
    const model::Look orsay = model::look_of(9);
    const Color orsay_colour = model::ACCUSED[9].colour;
    return {
        {"procedural, mid-typing (0.6 s)", "PROCUREUR", CLAIM, draw::PINK, E::smug, "", {}, 0.6},
        {"procedural, done", "PROCUREUR", CLAIM, draw::PINK, E::smug, "", {}, 2.0},
        {"shock, shaking (0.12 s)", "Capitaine Orsay", "Quoi ? C'est impossible !", orsay_colour, E::shock, "", orsay,
         0.12},
        {"with a note, done", "Capitaine Orsay", "J'ai toujours dit la vérité.", orsay_colour, E::determined,
         "Source : rapport officiel, 2019", orsay, 2.0},
        {"long name: wider plate", "Baptiste Lemoine-Delacroix", "Je n'ai rien vu, rien entendu.",
         model::ACCUSED[11].colour, E::despair, "", model::look_of(11), 2.0},
    };
}

}  // namespace

Result<void> write_bands(draw::Resources& drawing, const std::filesystem::path& out) {
    std::vector<Cell> cells;
    for (const BandCell& cell : band_cells()) {
        cells.push_back({cell.caption, render_band(drawing, drawing.art(), cell)});
    }
    {
        // On failure the function returns before write_sheet, so bands.png is not written even
        // though the procedural cells are ready.
        Result<TempDir> dir = TempDir::create("dolvere-widget-sheets");
        if (!dir) return make_error(dir.error());
        IllustrationFixture fixture(std::move(dir.value()));
        draw::ArtStyle& art = fixture.art();
        const model::Look orsay = model::look_of(9);
        const Color orsay_colour = model::ACCUSED[9].colour;
        cells.push_back({"illustration, mid-typing (0.6 s)",
                         render_band(drawing, art, {"", "PROCUREUR", CLAIM, draw::PINK, E::smug, "", {}, 0.6})});
        cells.push_back({"illustration, done",
                         render_band(drawing, art, {"", "PROCUREUR", CLAIM, draw::PINK, E::smug, "", {}, 2.0})});
        // The width of 640.0 equals the default; it is spelled out only because the portrait size
        // comes after it by position.
        cells.push_back(
            {"illustration, frame 150, done", render_band(drawing, art,
                                                          {"", "Capitaine Orsay", "Vous ne me ferez pas taire !",
                                                           orsay_colour, E::shock, "", orsay, 2.0, 640.0, 150.0})});
    }
    // The fixture and its folder are gone by now; the cells hold finished pictures.
    return write_sheet(drawing, (out / "bands.png").string(), cells, 2);
}

Result<void> write_narrow_bands(draw::Resources& drawing, const std::filesystem::path& out) {
    // Plain spaces as French is typed: no line may start with » ! ? : ; end
    // with «, or split a number.
    const std::string text =
        "Objection ! Il a dit « jamais » : la lumière va à 299 792 458 m/s ; l'amende était de 17 500 euros ?";
    std::vector<Cell> cells;
    for (double width : {330.0, 360.0, 400.0}) {
        cells.push_back(
            {"narrow band, " + std::to_string(static_cast<int>(width)) + " wide",
             render_band(drawing, drawing.art(), {"", "PROCUREUR", text, draw::PINK, E::smug, "", {}, 3.0, width})});
    }
    return write_sheet(drawing, (out / "bands_narrow.png").string(), cells, 3);
}

namespace {

// One scoreboard state: `configure` sets the fields on a fresh HudScript, and whatever it leaves
// alone keeps the widget's own default.
struct HudCell {
    std::string caption;
    std::function<void(HudScript&)> configure;
    double seconds = 2.0;
};

// The height follows the width through HudScript::is_narrow, so one cell can be drawn in either
// layout. The scene adds 20 units at each side and 16 above and below.
std::shared_ptr<const ui::Image> render_hud(draw::Resources& drawing, const HudCell& cell, double width) {
    const double height = HudScript::is_narrow(width) ? HudScript::NARROW_HEIGHT : HudScript::WIDE_HEIGHT;
    Scene scene(drawing, Vec2(width + 40.0, height + 32.0));
    auto& hud = scene.tree.root().add<HudScript>();
    hud.set_context(widget_context(drawing));
    cell.configure(hud);
    hud.set_rect(Rect(20, 16, width, height));
    scene.settle(cell.seconds);
    return scene.picture();
}

std::vector<HudCell> hud_cells() {
    // Equal start and end values leave nothing to count, so the beam is shown at rest. `credit` is
    // captured by value because the returned lambda outlives this call.
    auto at = [](int credit) {
        return [credit](HudScript& h) {
            h.credit = credit;
            h.from_credit = credit;
        };
    };
    return {
        {"credit 20 of 60: full guilty tilt", at(20)},
        {"credit 50", at(50)},
        {"credit 60: level, threshold reached", at(60)},
        {"credit 70", at(70)},
        {"credit 92: full acquittal tilt", at(92)},
        {"counting 40 -> 80, at 0.4 s",
         [](HudScript& h) {
             // Different start and end values make the display count; 0.4 s catches it on the way.
             h.from_credit = 40;
             h.credit = 80;
         },
         0.4},
        {"confidence 1 -> 3, markers popping (0.17 s)",
         [](HudScript& h) {
             h.from_confidence = 1;
             h.confidence = 3;
         },
         0.17},
        {"round 5, 2 lies pending",
         [](HudScript& h) {
             h.round_number = 5;
             h.pending_lies = 2;
             h.credit = h.from_credit = 58;
         }},
        {"cross-examination, 1 lie",
         [](HudScript& h) {
             h.cross_examination = true;
             h.pending_lies = 1;
             h.credit = h.from_credit = 33;
             h.confidence = h.from_confidence = 0;
         }},
    };
}

}  // namespace

Result<void> write_scoreboards(draw::Resources& drawing, const std::filesystem::path& out) {
    std::vector<Cell> wide, narrow;
    for (const HudCell& cell : hud_cells()) {
        wide.push_back({cell.caption + " (900 wide)", render_hud(drawing, cell, 900.0)});
        narrow.push_back({cell.caption + " (420)", render_hud(drawing, cell, 420.0)});
    }
    // The two widths either side of the switch.
    wide.push_back({"700 wide: the wide layout", render_hud(drawing, hud_cells()[1], 700.0)});
    // Index 1 is the "credit 50" cell, here and in the line above. Inserting a cell before it in
    // hud_cells() changes what these two pictures show.
    narrow.push_back({"699 wide: the narrow layout", render_hud(drawing, hud_cells()[1], 699.0)});
    return combine({write_sheet(drawing, (out / "scoreboard_wide.png").string(), wide, 2),
                    write_sheet(drawing, (out / "scoreboard_narrow.png").string(), narrow, 3)});
}

Result<void> write_stamps(draw::Resources& drawing, const std::filesystem::path& out) {
    std::vector<Cell> cells;
    auto render = [&drawing](const std::string& text, Color colour, std::vector<Chip> items, double seconds,
                             bool reduced) {
        Scene scene(drawing, Vec2(720, 250));
        auto made = std::make_unique<Stamp>();
        made->set_context(widget_context(drawing, reduced));
        made->text = text;
        made->colour = colour;
        made->items = std::move(items);
        made->set_rect(Rect(20, 80, 680, Stamp::MIN_HEIGHT));
        // Ownership passes to the scene tree and `made` is empty afterwards, so every field has to
        // be set before this line.
        scene.tree.root().add_child(std::move(made));
        scene.settle(seconds);
        return scene.picture();
    };
    const std::vector<Chip> both{{Chip::Kind::credit, 6}, {Chip::Kind::confidence, 1}};
    for (double t : {0.04, 0.1, 0.18, 0.28, 0.36, 0.44, 1.0}) {
        // std::to_string gives six decimals, so four characters keep two of them: 0.04 becomes
        // "0.04" and 1.0 becomes "1.00".
        cells.push_back(
            {"INVENTÉ at " + std::to_string(t).substr(0, 4) + " s", render("INVENTÉ", draw::PINK, both, t, false)});
    }
    const std::vector<Chip> losses{{Chip::Kind::credit, -6}, {Chip::Kind::confidence, -2}};
    cells.push_back({"VRAI, losses, done", render("VRAI", draw::CYAN, losses, 1.0, false)});
    cells.push_back({"no chips", render("VRAI", draw::CYAN, {}, 1.0, false)});
    // Settled for 0 s, to show what reduced motion draws at once.
    cells.push_back({"reduced motion, first frame", render("INVENTÉ", draw::PINK, both, 0.0, true)});
    return write_sheet(drawing, (out / "stamps.png").string(), cells, 2);
}

Result<void> write_votes(draw::Resources& drawing, const std::filesystem::path& out) {
    std::vector<Cell> cells;
    for (int votes : {5, 6, 7, 12}) {
        // Seven votes are enough to win, so 5 and 6 end in COUPABLE, 7 and 12 in ACQUITTÉE. The
        // loop covers both sides of that limit.
        const bool won = votes >= 7;
        for (auto [when, t] : {std::pair{"start", 0.3}, std::pair{"mid-way", 1.0}, std::pair{"slamming", 2.1},
                                std::pair{"end", 2.5}}) {
            Scene scene(drawing, Vec2(848, 230));
            auto made = std::make_unique<Vote>();
            made->set_context(widget_context(drawing));
            made->votes = votes;
            made->won = won;
            made->stamp = won ? "ACQUITTÉE" : "COUPABLE";
            made->set_rect(Rect(20, 16, 808, Vote::MIN_HEIGHT));
            scene.tree.root().add_child(std::move(made));
            scene.settle(t);
            cells.push_back({std::to_string(votes) + " votes, " + when, scene.picture()});
        }
    }
    {
        Scene scene(drawing, Vec2(440, 230));
        auto made = std::make_unique<Vote>();
        made->set_context(widget_context(drawing));
        // The votes, verdict and stamp text are not set here, so the 7 in the caption relies on
        // Vote's defaults.
        made->set_rect(Rect(20, 16, 400, Vote::MIN_HEIGHT));
        scene.tree.root().add_child(std::move(made));
        scene.settle(1.2);
        cells.push_back({"400 wide, 7 votes, mid-way", scene.picture()});
    }
    return write_sheet(drawing, (out / "votes.png").string(), cells, 4);
}

namespace {

// Turns a failed write into an error that names the path, so that combine() can pass it on.
Result<void> write_wav(const std::filesystem::path& path, int rate, const std::vector<std::int16_t>& samples) {
    if (!music::write_wav(path, samples, 1, rate)) return make_error("cannot write " + path.string());
    return {};
}

// Copies a sound into the track from `at` seconds on (played as made: the
// band's pitch wobble is a playback speed and is left out).
void place(std::vector<std::int16_t>& track, const audio::Sound& sound, double at) {
    const std::vector<std::int16_t>& samples = sound.samples();
    // Truncated to a whole sample: 0.028 s at 22050 Hz is 617.4, so the sound starts at sample
    // 617. `at` must not be negative, since the index is unsigned.
    const auto start = static_cast<std::size_t>(at * sound.rate());
    // Growing the track fills any gap with zeros, which is silence. Samples already there are
    // overwritten, not mixed, so a sound that starts early cuts off the previous one's tail.
    if (track.size() < start + samples.size()) track.resize(start + samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) track[start + i] = samples[i];
}

}  // namespace

Result<void> write_sounds(const std::filesystem::path& out) {
    // The prosecutor's voice, then the nine voices of the other names, each
    // as a few blips two characters apart.
    std::vector<std::int16_t> blips;
    double at = 0.0;
    std::vector<double> pitches{Band::pitch_of("PROCUREUR")};
    // Nine pitches in steps of 32, from 210 to 466.
    for (int k = 0; k < 9; ++k) pitches.push_back(210.0 + 32.0 * k);
    for (double f : pitches) {
        for (int i = 0; i < 6; ++i) {
            place(blips, *Band::blip(f), at);
            // Six steps of 0.028 s and the 0.3 s pause below make 0.468 s per voice, so the second
            // voice starts at 0.468 s.
            at += 2 * 0.014;
        }
        at += 0.3;
    }
    // A vote of 7 for acquittal: seven high ticks, then five low ones.
    std::vector<std::int16_t> ticks;
    // Counting starts at 1, so the first tick falls one STEP after FIRST_FLIP.
    for (int n = 1; n <= Vote::CARDS; ++n) {
        place(ticks, *Vote::tick(n <= 7), Vote::FIRST_FLIP + n * Vote::STEP);
    }
    // place() computes positions from each sound's own rate, so the rate written here has to match
    // it or pitch and timing shift.
    return combine({write_wav(out / "blips.wav", Band::BLIP_RATE, blips), write_wav(out / "ticks.wav", 22050, ticks)});
}

}  // namespace dolvere::sheets
