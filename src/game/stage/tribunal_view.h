#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/stage/backdrop_layer.h"
#include "game/stage/eye_sheet_cache.h"
#include "game/stage/eyes_overlay.h"
#include "game/stage/jury_layer.h"
#include "game/stage/stage_art.h"
#include "game/stage/stage_state.h"
#include "game/stage/stage_text.h"
#include "ui/control.h"

namespace dolvere::stage {

// How hard a blow lands on the stage.
enum class ImpactTier { small, medium, large };

// The courtroom stage behind every screen: backdrop, judge, jurors and crowd,
// the verdict celebration, a full-screen flash, and the timed overlays (eyes
// close-up, title or face-off card, claim shot). It holds no trial logic: the
// controller sets its values and starts its overlays; the stage animates them
// on its own clock, decays its effects and times its overlays out.
//
// Under reduced motion the clock stands still, shake and flash are not drawn,
// there is no confetti and every overlay is one still picture that still
// lasts its length; the stage repaints only when something changed, and once
// nothing runs it stops asking for frames.
class TribunalView : public ui::Control {
public:
    static constexpr double CARD_DUR = 1.25;
    static constexpr double VS_DUR = 2.3;
    static constexpr double SHOT_IMPACT = 0.22;
    // The displayed credit catches up at this many points a second.
    static constexpr double CREDIT_PER_SECOND = 25.0;
    // The game's time scale during a hit stop.
    static constexpr double HIT_STOP_TIME_SCALE = 0.05;

    explicit TribunalView(StageArt art);

    // Values the controller pushes in.
    double credit() const { return _st.credit; }
    void set_credit(double credit);
    void set_win_threshold(int threshold);
    void set_flash(double strength);
    void set_flash_col(Color col);
    void set_shake(double strength);
    void set_cheer(double strength);
    void set_accused_col(Color col);
    void set_accused_look(const model::Look& look);
    // The title screen has text where the diamond would be.
    void set_avatar_shown(bool shown);
    void set_bg_key(std::string key);
    bool reduced() const { return _st.reduced; }
    void set_reduced(bool reduced);
    void set_eyes_id(std::string id);
    void set_versus(std::optional<Versus> versus);

    // Overlays. Starting one again restarts it with the new content.
    void flash_eyes(Color col, std::string text = {}, model::Expression emo = model::Expression::determined);
    // A face-off card when a face-off is waiting in `versus`.
    void title_card(std::string title, std::string sub, Color col, int pips = 0);
    void fire_shot(std::string_view sentence, Color col, bool hit);
    void celebrate(bool won);
    void stop_verdict();
    // Ends a card before its time: under reduced motion it has no way out
    // to play, and stands until the screen it leads to comes.
    void end_card();
    // Whether the face-off's pictures, the stage's largest, are held.
    bool holds_face_off_pictures() const;

    // How long the overlay that was just started lasts, for the transitions.
    double eyes_duration() const { return _st.eyes_dur; }
    double card_duration() const { return _st.card_dur; }
    double shot_duration() const { return _st.shot_dur; }

    // The stage's part of an impact: shake, flash and cheer. Answers what
    // the caller still has to do: the hit stop (seconds of real time) and the
    // vibration (milliseconds, on a handheld device); both are 0 under
    // reduced motion.
    struct Impact {
        double hit_stop = 0.0;
        int vibration_ms = 0;
    };
    Impact impact(ImpactTier tier);

    const StageState& state() const { return _st; }
    const JuryLayer& jury() const { return _jury; }
    const EyeSheetCache& eye_sheets() const { return _eye_sheets; }
    const BackdropLayer& backdrop() const { return _backdrop; }
    // The eyes' jitter draws from here.
    void set_jitter_source(UniformSource source) { _jitter = std::move(source); }

    // Whether the next frame's update asks for a repaint.
    bool frame_needs_redraw() const;
    // The scene's offset this frame.
    Vec2 shake_offset() const;

    void draw(ui::Canvas& canvas) override;

    // What stays the same from frame to frame is painted once and moved as
    // a picture. Off, every frame paints everything afresh: the reference
    // the retained pictures are checked against.
    bool retain_layers = true;

protected:
    void update(double dt) override;
    void entered_tree() override;
    void resized() override;

private:
    bool has_work() const;
    bool overlay_running() const;
    // Asks for the frame the stage's motion needs since `t_before`: only the
    // rectangles that move when nothing else plays.
    void queue_motion_redraw(double t_before, double cheer_before);
    // The last overlay went: the frame without it, and its pictures freed.
    void overlays_ended();
    // A card's pictures, the face-off's among them, freed.
    void release_card_pictures();
    void wake();
    void changed();

    StageArt _art;
    StageText _text;
    StageState _st;
    BackdropLayer _backdrop;
    JuryLayer _jury;
    EyeSheetCache _eye_sheets;
    StageLayers _layers;
    UniformSource _jitter;
};

}  // namespace dolvere::stage
