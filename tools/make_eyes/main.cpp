// Paints the eye sprite sheets of the eyes close-up: for each expression,
// three frames of 96 x 44 side by side, from nearly shut to wide open.
#include <cstdio>
#include <string>

#include "eye_designs.h"
#include "game/model/expression.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_eyes OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    static constexpr double OPENNESS[make_eyes::FRAMES] = {0.3, 0.65, 1.0};
    for (dolvere::model::Expression expression : dolvere::model::EXPRESSIONS) {
        const std::string_view expr = dolvere::model::expression_name(expression);
        make_eyes::EyePen pen(make_eyes::FRAME_W * make_eyes::FRAMES, make_eyes::FRAME_H);
        for (int f = 0; f < make_eyes::FRAMES; ++f) {
            pen.begin_frame(f, make_eyes::FRAME_W, make_eyes::FRAME_H);
            make_eyes::paint_eye(pen, expr, OPENNESS[f]);
            pen.end_frame();
        }
        const std::string path = folder + "/eyes_" + std::string(expr) + ".png";
        if (!pen.write_png(path)) {
            std::fprintf(stderr, "make_eyes: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
