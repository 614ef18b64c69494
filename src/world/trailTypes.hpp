/*
 * Lists the trails that can be worn and makes TrailTag, a name for one row, out of the table. Code
 * that holds a tag reaches the row's other fields through it, as Trail does to load the pictures.
 */
#pragma once

#include "frame/name.hpp"

namespace k7 {

// The title is also the key in the save, so a renamed trail no longer matches the title an earlier
// save holds.
struct TrailType {
    /// Its title.
    std::string_view tag;
    // The picture's name within the trails folder. It need not resemble the title: "Scout" loads
    // "drone" and "Old Money" loads "club".
    std::string_view file;
    /// The flavour text under the title.
    std::string_view rarity = {};
};

// Titles have to differ, since a trail is looked up by its title. A row without a rarity gets an
// empty one.
inline constexpr TrailType allTrails[] = {
    {.tag = "Default", .file = "particle"},
    {.tag = "Scout", .file = "drone"},
    {.tag = "Note", .file = "note"},
    {.tag = "Monki", .file = "monki"},
    {.tag = "Strawberry", .file = "strawberry"},
    {.tag = "Kirby", .file = "kirby"},
    {.tag = "Log", .file = "log"},
    {.tag = "Handcuffs", .file = "handcuffs"},
    {.tag = "Plugin", .file = "plugin"},
    {.tag = "Sandy Castle", .file = "castle"},
    {.tag = "Old Money", .file = "club"},
    {.tag = "Meow", .file = "meow"},
    {.tag = "Anarchy", .file = "emote", .rarity = "never clocked in"},
    {.tag = "Qmark", .file = "qmark"},
    {.tag = "Strong Speech", .file = "lines", .rarity = "-.. .- .-. -."},
    {.tag = "Bubbles", .file = "bubble", .rarity = "handle with care"},
    {.tag = "Cursor", .file = "cursor", .rarity = "tech support"},
    {.tag = "Terminal", .file = "terminal", .rarity = "tech support"},
    {.tag = "Vostrand 68", .file = "moon", .rarity = "night shift club"},
    {.tag = "Stella", .file = "stella", .rarity = "night shift club"},
    {.tag = "Fragment", .file = "fragment", .rarity = "handle with care"},
    {.tag = "Vinyl", .file = "thecure", .rarity = "b-sides only"},
    {.tag = "Freddy", .file = "freddy", .rarity = "henhouse security"},
    {.tag = "Authority", .file = "authority", .rarity = "middle management"},
    {.tag = "Cloud", .file = "cloud", .rarity = "unlimited storage"},
    {.tag = "Earth", .file = "earth", .rarity = "some oil left"},
    {.tag = "Gamepad", .file = "gamepad", .rarity = "working from home"},
    {.tag = "Fender", .file = "fender", .rarity = "knows three chords"},
    {.tag = "Pixel", .file = "pixel", .rarity = "art budget"},
    {.tag = "Traffic Sign", .file = "traffic", .rarity = "just a suggestion"},
};
using TrailTag = Name<allTrails>;

}  // namespace k7
