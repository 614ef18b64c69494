/*
 * Describes the kinds of collectable in one compile-time table and wraps it in CollectableTag, a
 * name that stands for one row of it. Code passes the small tag around and reads the row through
 * it with an arrow: the explorer takes the rarity that way to price a thing, and the crates take
 * the title to label what they hold. Kinds are also picked out by their text, such as "barrel" or
 * "crate", so a tag that changes here has to change at those places too.
 */
#pragma once

#include "frame/name.hpp"

namespace k7 {

// The rows are written with designated initializers, which C++ accepts only in the order of the
// fields here, so moving a field means reordering the rows that use it. The views own no text.
// They point at string literals, which last as long as the program, so a tag or title can be kept
// anywhere without a copy.
struct CollectableType {
    // The identity of the kind, by which the world code asks for it: the avatar's speed depends on
    // "barrel" and "necklace", and a lifted crate becomes "crate" in the hands. It has to differ
    // from row to row, or a lookup by text could not tell two kinds apart.
    std::string_view tag;
    // Only for showing, so it may differ from the tag and be reworded freely: "module" reads
    // "cm-4" and "box" reads "lootbox". A crate's zone shows it as the description of the thing
    // inside.
    std::string_view title;
    /// Higher is commoner, and cheaper.
    double rarity;
    // Rows that leave it out are not food, and just "banana" and "2bananas" set it. The default
    // keeps the other rows short.
    bool food = false;
    /// Shown in the bag.
    std::string_view text;
};

// clang-format off
inline constexpr CollectableType collectableTypes[] = {
    {.tag = "oil", .title = "oil", .rarity = 0.99, .text = "Everybody's favourite dead plankton"},
    {.tag = "mineral", .title = "mineral", .rarity = 0.99, .text = "A rock with ambitions"},
    {.tag = "necklace", .title = "necklace", .rarity = 0.01, .text = "Wear it and run"},
    {.tag = "massacre3", .title = "massacre3", .rarity = 0.32, .text = "Worse than the first two"},
    {.tag = "2bananas", .title = "2bananas", .rarity = 0.22, .food = true, .text = "The sequel to banana"},
    {.tag = "diode", .title = "diode", .rarity = 0.75, .text = "Glows, but only one way"},
    {.tag = "circuit", .title = "circuit", .rarity = 0.3, .text = "Two diodes holding a meeting"},
    {.tag = "golfballs", .title = "golf balls", .rarity = 0.3, .text = "Three more to lose"},
    {.tag = "barrel", .title = "barrel", .rarity = 0.95, .text = "Five fights, heavy on the knees"},
    {.tag = "paper", .title = "paper", .rarity = 0.7, .text = "A stick gone into administration"},
    {.tag = "stick", .title = "stick", .rarity = 0.9, .text = "Brown and sticky"},
    {.tag = "instrument", .title = "instrument", .rarity = 0.5, .text = "Plays one note: clink"},
    {.tag = "polymer", .title = "polymer", .rarity = 0.5, .text = "Will outlive us all"},
    {.tag = "metal", .title = "metal", .rarity = 0.5, .text = "Heavy, with no guitars"},
    {.tag = "module", .title = "cm-4", .rarity = 0.2, .text = "Thinks faster than management"},
    {.tag = "console", .title = "console", .rarity = 0.09, .text = "Gets on well with antennas"},
    {.tag = "banana", .title = "banana", .rarity = 0.75, .food = true, .text = "Contains traces of barrel"},
    {.tag = "bottle", .title = "empty bottle", .rarity = 0.99, .text = "Not even half full"},
    {.tag = "rubber", .title = "rubber", .rarity = 0.25, .text = "Thoroughly tyred"},
    {.tag = "flag", .title = "flag", .rarity = 0.8, .text = "Of no country in particular"},
    {.tag = "flower", .title = "flower", .rarity = 0.99, .text = "Somebody would like this"},
    {.tag = "ink", .title = "ink", .rarity = 0.8, .text = "Mightier than the pickaxe"},
    {.tag = "stamp", .title = "stamp", .rarity = 0.45, .text = "Authority, sold dry"},
    {.tag = "filled_stamp", .title = "filled stamp", .rarity = 0.4, .text = "Approves of absolutely anything"},
    {.tag = "scratch_card", .title = "scratch card", .rarity = 0.3, .text = "One seven short, as always"},
    {.tag = "coffee_pass", .title = "coffee pass", .rarity = 0.2, .text = "Admits one, for unpaid work"},
    {.tag = "wrapper", .title = "wrapper", .rarity = 0.65, .text = "Sweet not included"},
    {.tag = "cute_wrapper", .title = "cute wrapper", .rarity = 0.6, .text = "Still no sweet, but look!"},
    {.tag = "box", .title = "lootbox", .rarity = 0.1, .text = "Probably not what you wanted"},
    {.tag = "rosin", .title = "rosin", .rarity = 0.85, .text = "The fly was here first"},
    {.tag = "basement_key", .title = "basement key", .rarity = 0.3, .text = "Good for one descent"},
    {.tag = "metal_plate", .title = "metal plate", .rarity = 0.35, .text = "Not dishwasher safe"},
    {.tag = "instrument2", .title = "boosted instrument", .rarity = 0.19, .text = "Now clinks with a license"},
    {.tag = "luminous_extract", .title = "luminous extract", .rarity = 0.19, .text = "Bananas should not do that"},
    {.tag = "license", .title = "license", .rarity = 0.1, .text = "The photo is somebody else"},
    {.tag = "filament", .title = "filament", .rarity = 0.15, .text = "Spaghetti for printers"},
    {.tag = "kavrel", .title = "kavrel", .rarity = 0.2, .text = "Ingredients withheld by our lawyers"},
    {.tag = "paint1", .title = "city landscape", .rarity = 0.05, .text = "Sunset, courtesy of the smog"},
    {.tag = "paint2", .title = "coal mine", .rarity = 0.03, .text = "Mostly a study in black"},
    {.tag = "floppy_disk", .title = "floppy disk", .rarity = 0.05, .text = "Somebody printed the save icon"},
    {.tag = "crate", .title = "crate", .rarity = 0.85, .text = "Holds exactly one regret"},
};
// clang-format on
using CollectableTag = Name<collectableTypes>;

}  // namespace k7
