#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "audio/player.h"
#include "audio/sound.h"
#include "core/color.h"
#include "game/draw/art_style.h"
#include "game/draw/fonts.h"
#include "game/draw/portrait.h"
#include "game/model/cast.h"
#include "game/model/expression.h"
#include "game/widgets/line_texts.h"
#include "game/widgets/widget_context.h"
#include "ui/canvas.h"
#include "ui/label.h"
#include "ui/panel_container.h"
#include "ui/weak.h"

namespace dolvere::widgets {

// How a character speaks on screen: a dark strip with the speaker's portrait
// in a square frame at its left, the name on a yellow plate over its top edge
// and the spoken line to the right. While the line types out the portrait
// talks and the band plays voice blips at the speaker's own pitch; angry or
// shocked speakers shake for a moment when the band opens.
//
// The line is a label inside the band (dialogue() builds both); the band only
// follows how much of it shows.
class Band : public ui::PanelContainer {
public:
    static constexpr double PORTRAIT = 104.0;  // the default side of the portrait frame
    static constexpr double SHAKE_SECONDS = 0.45;
    static constexpr double VOLUME_DB = -16.0;
    static constexpr int BLIP_RATE = 22050;

    Band();
    ~Band() override;

    std::string speaker = "PROCUREUR";  // the name on the plate; also the voice pitch
    Color colour = Color::from_hex(0xff19d8);
    model::Expression expr = model::Expression::smug;
    model::Look look;  // the prosecutor's unless set
    // The label whose typing the band follows; held weakly, so a line freed
    // before its band only stops the voice.
    ui::Weak<ui::Label> line;
    bool reduced = false;
    // Where the faces come from (none: no name is written) and the
    // portrait's illustrations (none: always the procedural portrait).
    draw::Fonts* fonts = nullptr;
    draw::ArtStyle* art = nullptr;
    // The mixer the blips play through, on its "SFX" bus; none: silent.
    audio::Mixer* mixer = nullptr;

    // Side of the portrait frame; moves the line's margin and the minimum height.
    double portrait_size() const { return _portrait_size; }
    void set_portrait_size(double side);

    // When false, the band plays no voice blips (the "voices" setting).
    bool voices = true;
    // Where the blips come from; none: each is synthesised as it plays.
    BlipCache* blips = nullptr;

    // The voice pitch of a name: 150 Hz for "PROCUREUR", else one of nine
    // pitches from 210 to 466 Hz fixed per name.
    static double pitch_of(std::string_view speaker);
    // The blip of a pitch, synthesised anew (a BlipCache keeps them).
    static audio::SoundPtr blip(double frequency);

    double clock() const { return _clock; }
    // The line is set, on screen, and not all of it shows yet.
    bool is_talking() const;
    // How far the portrait frame is pushed by the opening shake at clock c.
    Vec2 shake_offset(double c) const;
    // The name plate's width.
    double plate_width();

    void draw(ui::Canvas& canvas) override;

protected:
    void entered_tree() override;
    void resized() override;
    void update(double dt) override;

private:
    // What the portrait shows: whom, how and where, moved by whole pixels at
    // k pixels per unit. The portrait is painted again only when it changes.
    struct PortraitShown {
        std::uint64_t who = 0;
        Vec2 shake;
        draw::Portrait::Pose pose;
        bool operator==(const PortraitShown&) const = default;
    };
    PortraitShown portrait_shown(double c, double k) const;

    void apply_layout();
    void voice_step();
    void draw_strip(ui::Canvas& canvas);
    void draw_plate(ui::Canvas& canvas);
    void draw_portrait(ui::Canvas& canvas);

    double _portrait_size = PORTRAIT;
    double _clock = 0.0;
    int _blipped_at = 0;  // characters shown at the last blip
    std::unique_ptr<audio::Player> _player;
    LineTexts _texts;
    // Only the portrait moves: the strip under it and the plate over it are kept.
    ui::LayerCache _strip;
    ui::LayerCache _plate;
    std::string _painted_speaker;
    Color _painted_colour;
    std::optional<PortraitShown> _painted_portrait;
    double _painted_scale = 1.0;  // device pixels per unit of the last paint
};

}  // namespace dolvere::widgets
