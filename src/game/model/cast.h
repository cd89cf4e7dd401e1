#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/color.h"

namespace dolvere::model {

// One of the twelve characters. Its position in ACCUSED (0 to 11) is its index
// in saves; its name keys the voices and accusers tables.
struct CastRow {
    std::string_view name;
    std::string_view trait;
    Color colour;
    bool feminine = false;  // chooses "acquittée", "seule"
};

inline constexpr std::size_t CAST_SIZE = 12;

inline constexpr std::array<CastRow, CAST_SIZE> ACCUSED{{
    {"Maître Corbin", "Avocat", Color::from_hex(0xff2f92), false},
    {"Sœur Agnès", "Religieuse", Color::from_hex(0x00e9f5), true},
    {"Dr Vasseur", "Médecin", Color::from_hex(0x5ab0ff), false},
    {"Lou Vif-Argent", "Bonimenteur", Color::from_hex(0xffe14d), false},
    {"Pr Delmare", "Chercheur", Color::from_hex(0xb48cff), false},
    {"Mme Rochard", "Ancienne juge", Color::from_hex(0xff8a3d), true},
    {"Tristan Vélin", "Journaliste", Color::from_hex(0xff5a5a), false},
    {"Inès Marchal", "Militante", Color::from_hex(0x7dff6a), true},
    {"Gaspard Noir", "Repris de justice", Color::from_hex(0xc0c0d8), false},
    {"Capitaine Orsay", "Officier", Color::from_hex(0x4de1ff), true},
    {"Zélie Fontaine", "Étudiante", Color::from_hex(0xff9bd0), true},
    {"Baptiste Lemoine", "Acteur", Color::from_hex(0xffb347), false},
}};

// Names of the illustration and eye files, position for position with ACCUSED.
inline constexpr std::array<std::string_view, CAST_SIZE> IDS{"corbin",  "agnes",   "vasseur", "lou",
                                                             "delmare", "rochard", "velin",   "marchal",
                                                             "gaspard", "orsay",   "zelie",   "lemoine"};

// Appearance of cast row i, drawn by the portraits.
struct LookRow {
    Color skin;
    std::string_view hair;
    Color hair_colour;
    std::string_view accessory;  // "" for no accessory
    Color suit;
};

inline constexpr std::array<LookRow, CAST_SIZE> LOOKS{{
    {Color::from_hex(0xefd8c4), "slick", Color::from_hex(0x1a1420), "glasses", Color::from_hex(0x1a1a2e)},
    {Color::from_hex(0xf3e3d6), "short", Color::from_hex(0x3a2a20), "veil", Color::from_hex(0x08080e)},
    {Color::from_hex(0xe2c2a4), "short", Color::from_hex(0x8a8a96), "beard", Color::from_hex(0xf5f4f2)},
    {Color::from_hex(0xf0d2b8), "spiky", Color::from_hex(0xfbea00), "", Color::from_hex(0x7a1fd0)},
    {Color::from_hex(0xd8b494), "bald", Color::from_hex(0x6a6a74), "glasses", Color::from_hex(0x3a3a4a)},
    {Color::from_hex(0xecd4c0), "bun", Color::from_hex(0xb8b8c4), "pearls", Color::from_hex(0x40136d)},
    {Color::from_hex(0xc89a78), "messy", Color::from_hex(0x5a3a24), "beret", Color::from_hex(0x2a3a2a)},
    {Color::from_hex(0xa87858), "long", Color::from_hex(0x1a1420), "bandana", Color::from_hex(0x1d2a1d)},
    {Color::from_hex(0xe0c0a8), "buzz", Color::from_hex(0x2a2a30), "scar", Color::from_hex(0x2a2a30)},
    {Color::from_hex(0x8a5a3c), "buzz", Color::from_hex(0x1a1420), "cap", Color::from_hex(0x1d2a4a)},
    {Color::from_hex(0xf6dcc8), "bob", Color::from_hex(0xff9bd0), "headphones", Color::from_hex(0x2a2440)},
    {Color::from_hex(0xe8c8a8), "wavy", Color::from_hex(0xc86a2a), "moustache", Color::from_hex(0x5a1a2a)},
}};

// A character's appearance record: a fresh copy, so changing it never changes
// the tables. An empty record (id "") stands for "no character".
struct Look {
    Color skin;
    std::string hair;
    Color hair_colour;
    std::string accessory;
    Color suit;
    Color colour;
    double seed = 0.0;  // offsets the portrait's blinking: index x 0.7
    std::string id;

    bool empty() const { return id.empty(); }
};

// True for 0..11.
constexpr bool is_cast_index(int index) { return index >= 0 && index < static_cast<int>(CAST_SIZE); }

// Row `index` of ACCUSED; the index must be 0..11 (see is_cast_index).
inline const CastRow& cast_row(int index) { return ACCUSED[static_cast<std::size_t>(index)]; }

// The index of a row of ACCUSED (matched by name), or -1 for a row not in it.
int cast_index(const CastRow& row);

// The look record of cast row `index`; an empty record when the index is not 0..11.
Look look_of(int index);
Look look_of(const CastRow& row);

}  // namespace dolvere::model
