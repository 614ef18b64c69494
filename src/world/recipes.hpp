/*
 * Holds the crafting recipes as a compile-time table and finds what a pair of things makes. The
 * lookup goes through the rows from the top and stops at the first match, so if a pair were listed
 * twice, the later row would never be reached.
 */
#pragma once

#include <optional>

#include "world/collectableTypes.hpp"

namespace k7 {

// Both ingredients may be the same tag, as in diode and diode, and a product may be an ingredient
// of another row: mineral and stick make an instrument, which with a further mineral makes a
// polymer.
struct Recipe {
    CollectableTag item1, item2, product;
};

/// In the order of the recipe book.
// clang-format off
inline constexpr Recipe allRecipes[] = {
    {.item1 = "diode", .item2 = "diode", .product = "circuit"},
    {.item1 = "mineral", .item2 = "stick", .product = "instrument"},
    {.item1 = "oil", .item2 = "metal", .product = "barrel"},
    {.item1 = "instrument", .item2 = "mineral", .product = "polymer"},
    {.item1 = "rubber", .item2 = "polymer", .product = "golfballs"},
    {.item1 = "polymer", .item2 = "polymer", .product = "bottle"},
    {.item1 = "instrument", .item2 = "bottle", .product = "polymer"},
    {.item1 = "metal", .item2 = "polymer", .product = "diode"},
    {.item1 = "diode", .item2 = "metal", .product = "module"},
    {.item1 = "circuit", .item2 = "module", .product = "console"},
    {.item1 = "banana", .item2 = "banana", .product = "2bananas"},
    {.item1 = "rosin", .item2 = "kavrel", .product = "oil"},
    {.item1 = "stick", .item2 = "paper", .product = "flag"},
    {.item1 = "stick", .item2 = "instrument", .product = "crate"},
    {.item1 = "flower", .item2 = "barrel", .product = "kavrel"},
    {.item1 = "paper", .item2 = "paper", .product = "wrapper"},
    {.item1 = "flower", .item2 = "instrument", .product = "ink"},
    {.item1 = "ink", .item2 = "polymer", .product = "stamp"},
    {.item1 = "stamp", .item2 = "ink", .product = "filled_stamp"},
    {.item1 = "paper", .item2 = "metal", .product = "scratch_card"},
    {.item1 = "filled_stamp", .item2 = "scratch_card", .product = "coffee_pass"},
    {.item1 = "wrapper", .item2 = "flower", .product = "cute_wrapper"},
    {.item1 = "rosin", .item2 = "instrument2", .product = "rubber"},
    {.item1 = "instrument2", .item2 = "metal", .product = "metal_plate"},
    {.item1 = "stamp", .item2 = "metal_plate", .product = "basement_key"},
    {.item1 = "license", .item2 = "instrument", .product = "instrument2"},
    {.item1 = "2bananas", .item2 = "flower", .product = "luminous_extract"},
    {.item1 = "luminous_extract", .item2 = "coffee_pass", .product = "license"},
    {.item1 = "polymer", .item2 = "instrument2", .product = "filament"},
    {.item1 = "filament", .item2 = "cute_wrapper", .product = "box"},
};
// clang-format on

/// What the two make together, in either order.
constexpr std::optional<CollectableTag> craft(CollectableTag a, CollectableTag b) {
    for (const auto& [item1, item2, product] : allRecipes) {
        // Both orders are tested, so a row is written once. For metal and oil the first two rows
        // fail, then the third, oil and metal, matches in its swapped half and gives a barrel.
        if ((item1 == a && item2 == b) || (item1 == b && item2 == a)) return product;
    }
    // A pair without a row, such as oil and oil, makes nothing, so a caller has to test the result
    // before using it.
    return std::nullopt;
}

}  // namespace k7
