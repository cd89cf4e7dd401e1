#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/model/cast.h"
#include "game/model/trial.h"

namespace dolvere::model {

// Stock quips, used when the prosecutor has no own quip for the round.
extern const std::array<std::string_view, 8> QUIPS;
// The charge line of each case, in case order.
extern const std::array<std::string_view, 4> ACCUSATIONS;

// Default lines by kind; lost and won have none.
inline constexpr std::string_view DEFAULT_ANGRY = "Vous croyez l'affaire réglée ? Écoutez plutôt ceci.";
inline constexpr std::string_view DEFAULT_LAUGH = "Votre défense prend l'eau. Encore un fait, pour la route.";
inline constexpr std::string_view DEFAULT_REFUTED = "Objection retenue… pour cette fois.";
inline constexpr std::string_view DEFAULT_TRAPPED = "Cette pièce ne prouve rien.";
inline constexpr std::string_view DEFAULT_ASSUMED = "La cour prend acte.";
inline constexpr std::string_view DEFAULT_BLUFFED = "Nous verrons au contre-interrogatoire.";

// The prosecutor's name upper-cased, or "PROCUREUR" when there is none.
std::string prosecutor_name(const Trial& t);
// The prosecutor's look, or the empty record when there is none.
Look prosecutor_look(const Trial& t);
// The prosecutor's line of that kind when it is text, else the fallback.
std::string accuser_line(const Trial& t, std::string_view kind, std::string_view fallback = "");
// Cast member `index`'s line of that kind as prosecutor when it is text, else
// the fallback (also for an index outside the cast): the daily screen quotes
// the drawn prosecutor's opening line before any trial runs.
std::string accuser_line_of(const Content& content, int index, std::string_view kind, std::string_view fallback = "");
// Angry once the defence reaches the threshold, laughing while it struggles,
// else smug.
Expression prosecutor_mood(const Trial& t);
// The line under the claim on the current round's evidence screen.
std::string prosecutor_quip(const Trial& t);
// The retort to the last round's outcome; empty when there is none.
std::string prosecutor_retort(const Trial& t);
// The prosecutor's last word on the verdict; empty when there is none.
std::string prosecutor_last_word(const Trial& t, bool acquitted);

}  // namespace dolvere::model
