#pragma once

#include "frame/name.hpp"

namespace k7 {

struct CollectableType {
    std::string_view tag;
    std::string_view title;
    /// Higher is commoner, and cheaper.
    double rarity;
    bool food = false;
    /// Shown in the bag.
    std::string_view text;
};

// clang-format off
inline constexpr CollectableType collectableTypes[] = {
    {.tag = "oil", .title = "oil", .rarity = 0.99},
    {.tag = "mineral", .title = "mineral", .rarity = 0.99},
    {.tag = "necklace", .title = "necklace", .rarity = 0.01},
    {.tag = "massacre3", .title = "massacre3", .rarity = 0.32},
    {.tag = "2bananas", .title = "2bananas", .rarity = 0.22, .food = true},
    {.tag = "diode", .title = "diode", .rarity = 0.75},
    {.tag = "circuit", .title = "circuit", .rarity = 0.3},
    {.tag = "golfballs", .title = "golf balls", .rarity = 0.3},
    {.tag = "barrel", .title = "barrel", .rarity = 0.95},
    {.tag = "paper", .title = "paper", .rarity = 0.7},
    {.tag = "stick", .title = "stick", .rarity = 0.9},
    {.tag = "instrument", .title = "instrument", .rarity = 0.5},
    {.tag = "polymer", .title = "polymer", .rarity = 0.5},
    {.tag = "metal", .title = "metal", .rarity = 0.5},
    {.tag = "module", .title = "cm-4", .rarity = 0.2},
    {.tag = "console", .title = "console", .rarity = 0.09},
    {.tag = "banana", .title = "banana", .rarity = 0.75, .food = true},
    {.tag = "bottle", .title = "empty bottle", .rarity = 0.99},
    {.tag = "rubber", .title = "rubber", .rarity = 0.25},
    {.tag = "flag", .title = "flag", .rarity = 0.8},
    {.tag = "flower", .title = "flower", .rarity = 0.99},
    {.tag = "ink", .title = "ink", .rarity = 0.8},
    {.tag = "stamp", .title = "stamp", .rarity = 0.45},
    {.tag = "filled_stamp", .title = "filled stamp", .rarity = 0.4},
    {.tag = "scratch_card", .title = "scratch card", .rarity = 0.3},
    {.tag = "coffee_pass", .title = "coffee pass", .rarity = 0.2},
    {.tag = "wrapper", .title = "wrapper", .rarity = 0.65},
    {.tag = "cute_wrapper", .title = "cute wrapper", .rarity = 0.6},
    {.tag = "box", .title = "lootbox", .rarity = 0.1},
    {.tag = "rosin", .title = "rosin", .rarity = 0.85},
    {.tag = "basement_key", .title = "basement key", .rarity = 0.3},
    {.tag = "metal_plate", .title = "metal plate", .rarity = 0.35},
    {.tag = "instrument2", .title = "boosted instrument", .rarity = 0.19},
    {.tag = "luminous_extract", .title = "luminous extract", .rarity = 0.19},
    {.tag = "license", .title = "license", .rarity = 0.1},
    {.tag = "filament", .title = "filament", .rarity = 0.15},
    {.tag = "kavrel", .title = "kavrel", .rarity = 0.2},
    {.tag = "paint1", .title = "city landscape", .rarity = 0.05},
    {.tag = "paint2", .title = "coal mine", .rarity = 0.03},
    {.tag = "floppy_disk", .title = "floppy disk", .rarity = 0.05},
    {.tag = "crate", .title = "crate", .rarity = 0.85},
};
// clang-format on
using CollectableTag = Name<collectableTypes>;

}  // namespace k7
