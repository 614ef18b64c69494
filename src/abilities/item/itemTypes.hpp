#pragma once

#include "frame/name.hpp"

namespace k7 {

struct ItemType {
    std::string_view tag;
    std::string_view file;
    /// The title on its card.
    std::string_view desc;
    /// The weight of its drop and the basis of its price.
    double rarity;
    /// What it does, in one line.
    std::string_view description;
};

// clang-format off
inline constexpr ItemType itemTypes[] = {
    {.tag = "gameboy", .file = "pc", .desc = "gb++style", .rarity = 0.22},
    {.tag = "cactus", .file = "cactus", .desc = "needles even here...", .rarity = 0.37},
    {.tag = "weatherWarfare", .file = "weatherWarfare", .desc = "weather warfare", .rarity = 0.11},
    {.tag = "stronghold", .file = "stronghold", .desc = "stronghold", .rarity = 0.2},
    {.tag = "essence", .file = "essence", .desc = "essence", .rarity = 0.3},
    {.tag = "freeRobux", .file = "freeRobux", .desc = "free robux", .rarity = 0.46},
    {.tag = "blade", .file = "blade", .desc = "katana+", .rarity = 0.09},
    {.tag = "elixir", .file = "elixir", .desc = "elixir", .rarity = 0.15},
    {.tag = "script", .file = "script", .desc = "notepad++", .rarity = 0.49},
    {.tag = "nolan", .file = "nolan", .desc = "nolan, the cat", .rarity = 0.01},
    {.tag = "kvrplusplus", .file = "book", .desc = "kvr++", .rarity = 0.22},
    {.tag = "leafy", .file = "leafy", .desc = "heal wounds", .rarity = 0.12},
    {.tag = "butterfliesDay", .file = "butterfliesDay", .desc = "butterfly effect", .rarity = 0.11},
    {.tag = "greenKibo", .file = "greenKibo", .desc = "g_kibo", .rarity = 0.29},
    {.tag = "yellowKibo", .file = "yellowKibo", .desc = "y_kibo", .rarity = 0.03},
    {.tag = "ascorbicAcid", .file = "ascorbicAcid", .desc = "ascorbic acid", .rarity = 0.49},
    {.tag = "berries", .file = "berries", .desc = "mysterious berries", .rarity = 0.35},
    {.tag = "pin", .file = "pin", .desc = "needles and pins", .rarity = 0.111},
    {.tag = "pairOfCups", .file = "pairOfCups", .desc = "no need sugar", .rarity = 0.45},
    {.tag = "milk", .file = "milk", .desc = "cow milk", .rarity = 0.40},
    {.tag = "poisonItem", .file = "poison", .desc = "poison", .rarity = 0.35},
    {.tag = "cake", .file = "cake", .desc = "birthday cake", .rarity = 0.32},
    {.tag = "backpack", .file = "backpack", .desc = "ready to reborn?", .rarity = 0.11},
    {.tag = "screwdriver", .file = "screwdriver", .desc = "screwdriver", .rarity = 0.06},
    {.tag = "horseshoe", .file = "horseshoe", .desc = "golden horseshoe", .rarity = 0.19},
    {.tag = "resistors", .file = "resistors", .desc = "ohms and resistors", .rarity = 0.25},
    {.tag = "magma", .file = "magma", .desc = "magma", .rarity = 0.32},
    {.tag = "antidote", .file = "antidote", .desc = "antidote", .rarity = 0.19},
    {.tag = "gift", .file = "gift", .desc = "gift voucher", .rarity = 0.37},
    {.tag = "jar", .file = "jar", .desc = "jar", .rarity = 0.21},
    {.tag = "c4", .file = "c4", .desc = "c4", .rarity = 0.41},
    {.tag = "mello", .file = "mello", .desc = "mello", .rarity = 0.21},
    {.tag = "flashlight", .file = "flashlight", .desc = "flashlight", .rarity = 0.21},
    {.tag = "orb", .file = "orb", .desc = "orb", .rarity = 0.26},
    {.tag = "router", .file = "router", .desc = "homenode", .rarity = 0.15},
    {.tag = "cluster", .file = "cluster", .desc = "cloud storage", .rarity = 0.17},
    {.tag = "walkietalkie", .file = "walkietalkie", .desc = "walkie-talkie", .rarity = 0.25},
    {.tag = "jarredplant", .file = "jarredplant", .desc = "jarred plant", .rarity = 0.15},
    {.tag = "jerrycan", .file = "jerrycan", .desc = "jerrycan", .rarity = 0.20},
    {.tag = "tag", .file = "tag", .desc = "price tag", .rarity = 0.37},
    {.tag = "pawn", .file = "pawn", .desc = "pawn", .rarity = 0.12},
    {.tag = "bro", .file = "bro", .desc = "healing orb", .rarity = 0.22},
    {.tag = "shocker", .file = "shocker", .desc = "shocker", .rarity = 0.04},
    {.tag = "velvet", .file = "velvet", .desc = "velvet+", .rarity = 0.05},
    {.tag = "blizzard", .file = "blizzard", .desc = "blizzard", .rarity = 0.21},
};
// clang-format on
using ItemTag = Name<itemTypes>;

}  // namespace k7
