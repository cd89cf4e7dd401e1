#include "game/stage/judge_figure.h"

#include "game/draw/palette.h"

namespace dolvere::stage {

namespace {

constexpr Color ROBE = Color::from_hex(0x14101e);
constexpr Color ROBE_EDGE = Color::from_hex(0x6a5a8c);
constexpr Color SKIN = Color::from_hex(0xd8b494);

}  // namespace

void draw_judge_figure(const StagePaint& p, double cx) {
    ui::Canvas& c = p.canvas;
    // The sleeves, from the shoulders down to the bench on either side.
    fill_outlined(c, {{cx - 50, 36}, {cx - 30, 44}, {cx - 78, 60}, {cx - 104, 58}}, ROBE, ROBE_EDGE, 2);
    fill_outlined(c, {{cx + 50, 36}, {cx + 30, 44}, {cx + 118, 60}, {cx + 142, 56}}, ROBE, ROBE_EDGE, 2);
    // Shoulders and chest, cut off by the bench.
    fill_outlined(c, {{cx - 74, 62}, {cx - 52, 34}, {cx - 16, 28}, {cx + 16, 28}, {cx + 52, 34}, {cx + 74, 62}}, ROBE,
                  ROBE_EDGE, 2);
    // The red stole over the left shoulder, edged in white.
    c.fill_polygon(std::vector<Vec2>{{cx - 46, 34}, {cx - 34, 31}, {cx - 40, 62}, {cx - 54, 62}}, draw::ROSE_ALERT);
    c.line(Vec2(cx - 52, 62), Vec2(cx - 44, 33), draw::WHITE, 2);
    // The white bands at the collar.
    c.fill_polygon(std::vector<Vec2>{{cx - 9, 30}, {cx, 34}, {cx - 2, 52}, {cx - 10, 50}}, draw::WHITE);
    c.fill_polygon(std::vector<Vec2>{{cx + 9, 30}, {cx, 34}, {cx + 2, 52}, {cx + 10, 50}}, draw::WHITE);
    // The head, a little above the bench so the shoulders show.
    fill_outlined(c, {{cx, -2}, {cx + 26, 18}, {cx + 16, 40}, {cx - 16, 40}, {cx - 26, 18}}, draw::BLACK, draw::WHITE,
                  3);
    c.fill_polygon(std::vector<Vec2>{{cx - 17, 16}, {cx - 5, 18}, {cx - 15, 23}}, draw::YELLOW);
    c.fill_polygon(std::vector<Vec2>{{cx + 17, 16}, {cx + 5, 18}, {cx + 15, 23}}, draw::YELLOW);
}

void draw_judge_hands(const StagePaint& p, double cx) {
    fill_outlined(p.canvas, {{cx - 100, 56}, {cx - 84, 54}, {cx - 80, 62}, {cx - 98, 64}}, SKIN, draw::BLACK, 2);
}

}  // namespace dolvere::stage
