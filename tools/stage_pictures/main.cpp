// Pictures of the courtroom stage at chosen moments, painted headless, to
// look at without playing: every backdrop, the painted backdrop from a
// stand-in illustration, the jurors, every overlay at several moments and
// the reduced-motion stills. Each group also goes on one contact sheet.
//
//   stage_pictures [OUT_DIR]     (default: ./stage)

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "fixture_art.h"
#include "fonts_placed.h"
#include "game/draw/art_style.h"
#include "game/draw/palette.h"
#include "game/draw/resources.h"
#include "game/model/cast.h"
#include "game/stage/tribunal_view.h"
#include "ui/canvas_cairo.h"
#include "ui/scene_tree.h"

namespace {

using namespace dolvere;
using stage::TribunalView;

constexpr double FRAME = 1.0 / 60.0;

// One stage in a scene tree of its own, stepped frame by frame.
struct Rig {
    // The window's pixel size; the view keeps 720 units in its short side.
    Rig(const stage::StageArt& art, Vec2 pixels) {
        // The tree gets its size before the stage is added, and the closing step of zero seconds
        // runs the tree once with no time passing.
        view = platform::ViewMetrics::for_pixels(static_cast<int>(pixels.x), static_cast<int>(pixels.y));
        tree.view_resized(view);
        stage = &tree.root().add<TribunalView>(art);
        tree.advance(0.0);
    }
    void run(double seconds) {
        // Takes whole frames, rounding up: 0.15 s makes 9 steps, 0.02 s makes 2, and zero or a
        // negative time makes none. The small margin absorbs the error that adding sixtieths
        // builds up, which could otherwise cost an extra frame.
        for (double t = 0.0; t < seconds - 1e-9; t += FRAME) tree.advance(FRAME);
    }
    // As the game runs: every frame painted (jurors take their state, and
    // start their hops, when drawn).
    void run_painting(double seconds) {
        // One pixel per view unit, unlike the final picture, because these pixels are thrown away:
        // only the act of drawing each frame matters.
        ui::CairoCanvas scratch(static_cast<int>(view.size.x), static_cast<int>(view.size.y));
        for (double t = 0.0; t < seconds - 1e-9; t += FRAME) {
            tree.advance(FRAME);
            tree.paint_on(scratch);
        }
    }
    void paint_on(ui::Canvas& canvas) { tree.paint_on(canvas); }

    platform::ViewMetrics view;
    ui::SceneTree tree;
    TribunalView* stage = nullptr;
};

// One picture to take. The setup gets a fresh rig and must bring it to the moment wanted. The name
// goes into the file name, so it must be unique within its group, or the later picture replaces
// the earlier.
struct Shot {
    std::string name;
    std::function<void(Rig&)> setup;
    Vec2 size{1280, 720};  // in pixels
};

// Raised by write_group when a PNG cannot be written and read at the end of main, so one bad file
// does not stop the rest but still makes the program return 1.
bool failed = false;

// Gives each shot a rig of its own, so no stage state carries over between pictures, then paints
// the stage twice: at full pixel size into its own file, and shrunk into a cell of the group's
// sheet. No step is taken between the two, so both show the same moment.
void write_group(const stage::StageArt& art, const std::filesystem::path& out, const std::string& group,
                 const std::vector<Shot>& shots) {
    constexpr int COLUMNS = 3, GAP = 12;
    const int cell_w = 640, cell_h = 360;
    // Rounds up to whole rows: ten shots give (10 + 2) / 3 = 4, and so a sheet 4 * 390 + 12 = 1572
    // pixels high.
    const int rows = (static_cast<int>(shots.size()) + COLUMNS - 1) / COLUMNS;
    ui::CairoCanvas sheet(COLUMNS * (cell_w + GAP) + GAP, rows * (cell_h + GAP + 18) + GAP);
    sheet.clear(Color::from_hex(0x303038));
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const Shot& s = shots[i];
        Rig rig(art, s.size);
        s.setup(rig);
        // The canvas is sized in pixels while the stage draws in view units, and the scale bridges
        // the two: 1080 pixels hold 720 units at 1.5.
        ui::CairoCanvas full(static_cast<int>(s.size.x), static_cast<int>(s.size.y), rig.view.scale);
        rig.paint_on(full);
        const std::string path = (out / (group + "_" + s.name + ".png")).string();
        if (!full.write_png(path).ok()) {
            std::fprintf(stderr, "stage_pictures: cannot write %s\n", path.c_str());
            failed = true;
        }
        const int col = static_cast<int>(i) % COLUMNS, row = static_cast<int>(i) / COLUMNS;
        // Puts the sheet's translation, scale and clip back at the end of each turn; otherwise the
        // offsets of successive cells would add up.
        ui::CanvasStateSaver saved(sheet);
        sheet.translate(Vec2(GAP + col * (cell_w + GAP), GAP + row * (cell_h + GAP + 18)));
        // Fitted to the cell, so a portrait stage shows whole.
        const double k = std::min(cell_w / rig.view.size.x, cell_h / rig.view.size.y);
        // A 1280 by 720 view scales by 0.5 and fills its cell; a 720 by 900 one takes 0.4, the
        // smaller ratio, and covers 288 by 360 at the cell's left. The clip follows the scale, so
        // its rectangle is in view units, and it keeps the drawing out of the neighbouring cells.
        sheet.scale(k);
        sheet.clip_rect(Rect(Vec2(), rig.view.size));
        rig.stage->draw(sheet);
    }
    const std::string path = (out / ("sheet_" + group + ".png")).string();
    if (!sheet.write_png(path).ok()) failed = true;
}

// Gathers one figure from three tables, so the index must be a valid row in LOOKS, ACCUSED and IDS
// alike.
model::Look cast_look(int i) {
    const model::LookRow& row = model::LOOKS[static_cast<std::size_t>(i)];
    return model::Look{row.skin,        std::string(row.hair),
                       row.hair_colour, std::string(row.accessory),
                       row.suit,        model::ACCUSED[static_cast<std::size_t>(i)].colour,
                       0.7 * i,         std::string(model::IDS[static_cast<std::size_t>(i)])};
}

stage::Versus face_off() {
    stage::Versus vs;
    vs.left = {cast_look(1), "Sœur Agnès", model::ACCUSED[1].colour, "LA DÉFENSE",
               "La vérité n'a pas besoin de preuves, elle a besoin de témoins qui ne tremblent pas."};
    vs.right = {cast_look(0), "Maître Corbin", draw::PINK, "L'ACCUSATION", "Je ne perds jamais."};
    return vs;
}

// Starts an overlay, then runs to `progress` of its length.
void at_progress(Rig& rig, double length, double progress) { rig.run(length * progress); }

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path out = argc > 1 ? argv[1] : "stage";
    if (!tools::fonts_placed("stage_pictures", DOLVERE_RESOURCE_DIR)) return 1;
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    // Declared before the stage art built from it, so it is destroyed after it; its fonts also
    // serve the painted art further down.
    draw::Resources resources(DOLVERE_RESOURCE_DIR);
    stage::StageArt drawn(resources);

    std::vector<Shot> backdrops;
    for (const char* key : {"", "titre", "tribunal", "proces_1", "proces_2", "proces_3", "proces_4",
                            "contre_interrogatoire", "verdict_acquitte", "verdict_coupable"}) {
        // The key is captured by value because the setup runs in write_group, after this loop has
        // ended, when a reference to the loop variable would dangle.
        backdrops.push_back({std::string("drawn_") + (*key ? key : "empty"), [key](Rig& r) {
                                 r.stage->set_bg_key(key);
                                 r.run(2.0);
                             }});
    }
    write_group(drawn, out, "backdrop", backdrops);

    std::vector<Shot> jurors;
    for (const double credit : {30.0, 59.0, 60.0, 80.0}) {
        jurors.push_back({"credit_" + std::to_string(static_cast<int>(credit)), [credit](Rig& r) {
                              r.stage->set_credit(credit);
                              r.run(3.0);
                          }});
    }
    // The jurors first have to be drawn at 59, so that 62 reaches them as a change; the picture
    // then catches them 12 frames later. With run alone, nothing would be drawn before the final
    // picture and no hop would be under way.
    jurors.push_back({"hop", [](Rig& r) {
                          r.stage->set_credit(59);
                          r.run_painting(3.0);
                          r.stage->set_credit(62);
                          r.run_painting(0.2);
                      }});
    jurors.push_back({"cheer", [](Rig& r) {
                          r.stage->set_accused_col(model::ACCUSED[3].colour);
                          r.run(1.0);
                          r.stage->impact(stage::ImpactTier::large);
                          r.run(0.1);
                      }});
    write_group(drawn, out, "jurors", jurors);

    std::vector<Shot> eyes;
    for (const model::Expression emo :
         {model::Expression::determined, model::Expression::shock, model::Expression::happy}) {
        for (const double p : {0.06, 0.5, 0.9}) {
            // The cast drops the fraction, so 0.06 becomes 6. Binary rounding can lose a unit: a
            // moment of 0.29 would be named 28.
            eyes.push_back({std::string(model::expression_name(emo)) + "_" + std::to_string(static_cast<int>(p * 100)),
                            [emo, p](Rig& r) {
                                r.run(1.0);
                                r.stage->set_eyes_id("corbin");
                                r.stage->flash_eyes(draw::ROSE, "RÉFUTÉ !", emo);
                                // The length is asked of the stage once the flash has begun, so
                                // the picture stays at the same fraction if the stage's timing
                                // changes.
                                at_progress(r, r.stage->eyes_duration(), p);
                            }});
        }
    }
    write_group(drawn, out, "eyes_drawn", eyes);

    std::vector<Shot> cards;
    // The outer moments mirror each other, 9 percent after the start and 9 percent before the end.
    for (const double p : {0.09, 0.5, 0.91}) {
        cards.push_back({"title_" + std::to_string(static_cast<int>(p * 100)), [p](Rig& r) {
                             r.run(1.0);
                             r.stage->title_card("MANCHE 3", "L'affaire du port", draw::CYAN);
                             at_progress(r, r.stage->card_duration(), p);
                         }});
    }
    for (const double p : {0.3, 0.55, 0.9}) {
        cards.push_back({"versus_" + std::to_string(static_cast<int>(p * 100)), [p](Rig& r) {
                             r.run(1.0);
                             // The two sides are handed over before the card starts, and the
                             // card's own length then sets the pace of the face-off.
                             r.stage->set_versus(face_off());
                             r.stage->title_card("MANCHE 1", "", draw::YELLOW);
                             at_progress(r, r.stage->card_duration(), p);
                         }});
    }
    // The face-off on a portrait window stacks its sides.
    for (const double p : {0.55, 0.9}) {
        cards.push_back({"versus_portrait_" + std::to_string(static_cast<int>(p * 100)),
                         [p](Rig& r) {
                             r.run(1.0);
                             r.stage->set_versus(face_off());
                             r.stage->title_card("MANCHE 1", "", draw::YELLOW);
                             at_progress(r, r.stage->card_duration(), p);
                         },
                         Vec2(800, 1000)});
    }
    write_group(drawn, out, "cards", cards);

    const std::string claim = "La tour Eiffel a été construite en 1850 pour l'Exposition universelle de Londres.";
    std::vector<Shot> shots;
    for (const bool hit : {true, false}) {
        for (const double t : {0.15, 0.3, 0.5}) {
            shots.push_back({std::string(hit ? "hit_" : "miss_") + std::to_string(static_cast<int>(t * 100)),
                             [hit, t, claim](Rig& r) {
                                 r.run(1.0);
                                 r.stage->fire_shot(claim, model::ACCUSED[1].colour, hit);
                                 r.run(TribunalView::SHOT_IMPACT);
                                 r.stage->impact(hit ? stage::ImpactTier::large : stage::ImpactTier::small);
                                 // The moment t counts from the shot, so only what is left after
                                 // the impact is run here. Each run rounds up to whole frames by
                                 // itself, which can put the picture a frame past t.
                                 r.run(t - TribunalView::SHOT_IMPACT);
                             }});
            // The earliest picture swaps its setup for one that calls no impact and runs straight
            // from the shot. The exact comparison holds because t is a copy of this same literal.
            if (t == 0.15)
                shots.back().setup = [hit, claim](Rig& r) {
                    r.run(1.0);
                    r.stage->fire_shot(claim, model::ACCUSED[1].colour, hit);
                    r.run(0.15);
                };
        }
    }
    // A claim too long for one line breaks into several.
    const std::string long_claim =
        "Le premier homme à avoir marché sur la Lune, en 1969, y a planté un drapeau français avant de rentrer "
        "par la mer Méditerranée.";
    for (const double t : {0.15, 0.3}) {
        shots.push_back({"long_hit_" + std::to_string(static_cast<int>(t * 100)), [t, long_claim](Rig& r) {
                             r.run(1.0);
                             r.stage->fire_shot(long_claim, draw::YELLOW, true);
                             r.run(t);
                         }});
    }
    write_group(drawn, out, "shot", shots);

    std::vector<Shot> verdicts = {
        {"acquittal_1s",
         [](Rig& r) {
             r.stage->set_bg_key("verdict_acquitte");
             r.stage->celebrate(true);
             r.run(1.0);
         }},
        {"acquittal_3s",
         [](Rig& r) {
             r.stage->set_bg_key("verdict_acquitte");
             r.stage->celebrate(true);
             r.run(3.0);
         }},
        {"conviction_0_3s",
         [](Rig& r) {
             r.stage->set_bg_key("verdict_coupable");
             r.stage->celebrate(false);
             r.run(0.3);
         }},
        {"conviction_1s",
         [](Rig& r) {
             r.stage->set_bg_key("verdict_coupable");
             r.stage->celebrate(false);
             r.run(1.0);
         }},
    };
    write_group(drawn, out, "verdict", verdicts);

    // Each setup turns reduced motion on first, so the overlay already starts under it. The
    // overlays are then caught after a fixed 6 frames, not at a fraction of their length.
    std::vector<Shot> stills = {
        {"stage",
         [](Rig& r) {
             r.stage->set_reduced(true);
             r.stage->set_credit(70);
             r.run(0.5);
         }},
        {"eyes",
         [](Rig& r) {
             r.stage->set_reduced(true);
             r.stage->flash_eyes(draw::YELLOW, "PIÉGÉ !", model::Expression::angry);
             r.run(0.1);
         }},
        {"title",
         [](Rig& r) {
             r.stage->set_reduced(true);
             r.stage->title_card("CONTRE-INTERROGATOIRE", "Vos mensonges", draw::ROSE);
             r.run(0.1);
         }},
        {"versus",
         [](Rig& r) {
             r.stage->set_reduced(true);
             r.stage->set_versus(face_off());
             r.stage->title_card("", "", draw::WHITE);
             r.run(0.1);
         }},
        {"conviction",
         [](Rig& r) {
             r.stage->set_reduced(true);
             r.stage->set_bg_key("verdict_coupable");
             r.stage->celebrate(false);
             r.run(0.1);
         }},
        {"acquittal",
         [](Rig& r) {
             r.stage->set_reduced(true);
             r.stage->set_bg_key("verdict_acquitte");
             r.stage->celebrate(true);
             r.run(0.1);
         }},
    };
    write_group(drawn, out, "reduced", stills);

    // The same stills on a portrait window, whose view is 720 units wide.
    std::vector<Shot> tall = stills;
    // Only the size changes; the names can stay because the group's name comes first in the file
    // name, as in reduced_eyes.png and portrait_eyes.png.
    for (Shot& shot : tall) shot.size = Vec2(800, 1000);
    write_group(drawn, out, "portrait", tall);

    // Lays a large impact over a face-off one second in and catches it 3 frames later.
    write_group(drawn, out, "busiest",
                {{"1920",
                  [](Rig& r) {
                      r.stage->set_versus(face_off());
                      r.stage->title_card("", "", draw::WHITE);
                      r.run(1.0);
                      r.stage->impact(stage::ImpactTier::large);
                      r.run(0.05);
                  },
                  Vec2(1920, 1080)}});

    // The painted paths, from stand-in illustrations in a folder of our own.
    const std::filesystem::path art =
        std::filesystem::temp_directory_path() / ("dolvere_stage_pictures_" + std::to_string(::getpid()));
    if (!stage_pictures::write_fixture_art(art)) {
        std::fprintf(stderr, "stage_pictures: cannot write the stand-in illustrations\n");
        return 1;
    }
    draw::ArtStyle stand_ins(art);
    stand_ins.set_illustrated(true);
    stage::StageArt painted_art(resources.fonts(), stand_ins, DOLVERE_RESOURCE_DIR);
    std::vector<Shot> painted = {{"backdrop", [](Rig& r) {
                                      r.stage->set_bg_key("proces_2");
                                      r.run(2.0);
                                  }}};
    for (const model::Expression emo :
         {model::Expression::determined, model::Expression::shock, model::Expression::happy}) {
        for (const double p : {0.06, 0.5, 0.9}) {
            painted.push_back(
                {"eyes_" + std::string(model::expression_name(emo)) + "_" + std::to_string(static_cast<int>(p * 100)),
                 [emo, p](Rig& r) {
                     r.run(1.0);
                     r.stage->set_eyes_id("corbin");
                     r.stage->flash_eyes(draw::CYAN, "DOLVERE !", emo);
                     at_progress(r, r.stage->eyes_duration(), p);
                 }});
        }
    }
    write_group(painted_art, out, "painted", painted);
    // Has to wait until the last painted picture is written, since the art style was given this
    // folder. A failed removal goes into the error code and does not change the result.
    std::filesystem::remove_all(art, ec);

    if (failed) return 1;
    std::printf("stage pictures written to %s\n", out.string().c_str());
    return 0;
}
