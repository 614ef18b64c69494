/*
 * Lists the names of all sounds and tracks at compile time and turns each list into a name type,
 * which Audio uses to find its files and to index what it has loaded. The order matters in both
 * lists: sounds can be played by number, and random songs are drawn from the front of the tracks.
 */
#pragma once

#include "frame/name.hpp"

namespace k7 {

// Each name is also the file's name without its extension, apart from the exceptions in soundFile.
// Audio::playSoundById counts from 1 along this list, so "spell" is 1 and "hammer" is 9. A name
// put in the middle shifts the numbers of all that follow; one added at the end shifts none.
inline constexpr std::string_view soundNames[] = {
    "spell",     "upgrade",    "item",      "fee",        "meow",      "ooze",       "checkout",  "damage",
    "hammer",    "swing",      "hacking",   "poison",     "kick",      "pick",       "coffeepot", "levelup",
    "plick",     "plick2",     "alarm",     "defeat",     "item2",     "pop",        "line",      "uzi",
    "golfkick",  "golfmiss",   "hole",      "superKick",  "butterfly", "butterfly2", "note",      "success",
    "teleport",  "type",       "ink",       "moo",        "boss1",     "armed1",     "armed2",    "coins",
    "pack",      "bull",       "typing",    "nuke",       "menu",      "itemDrop",   "itemDrop2", "drone1",
    "pulseKick", "pulseKick2", "beware",    "case",       "prize",     "prize2",     "lootswiss", "caseremix",
    "fr",        "gemini",     "mut",       "trunk",      "mello",     "pop2",       "unlock",    "unlock2",
    "po",        "po2",        "emuls",     "ok",         "orb",       "orb2",       "glass",     "clap",
    "bluetooth", "robus",      "ctf",       "marker",     "jerrycan",  "tagged",     "card",      "carhartt",
    "carhartt2", "carhartt3",  "carhartt4", "carhartt5",  "carhartt6", "carhartt7",  "espresso",  "gameover",
    "gameover2", "odd",        "blop",      "start",      "in",        "out",        "perc",      "nv",
    "uprise",    "craft",      "fastswing", "glow",       "endOfGame", "fragrant",   "food",      "prize3",
    "ferncase",  "estate",     "shock",     "stronghold", "appears",   "fairy",      "paw",       "bowl"};
using SoundName = Name<soundNames>;

// The tag names the file, spaces included, and the artist goes on the now-playing card. The last
// two tracks have no artist and lie beyond songCount, so a battle never draws them. A new song
// belongs before "crossing", with songCount raised by one.
struct Track {
    std::string_view tag;
    std::string_view artist = {};
};

/// The songs come first, in the order in which the console lists them.
// clang-format off
inline constexpr Track tracks[] = {
    {.tag = "tail", .artist = "zq4"},
    {.tag = "geiger", .artist = "zq4"},
    {.tag = "frutiger swiss", .artist = "zq4"},
    {.tag = "op", .artist = "fernqu1ll"},
    {.tag = "kavreldogs", .artist = "fernqu1ll"},
    {.tag = "akras", .artist = "zq4"},
    {.tag = "kavrel111", .artist = "zq4"},
    {.tag = "oil sunset", .artist = "fernqu1ll"},
    {.tag = "reactor", .artist = "zq4"},
    {.tag = "pinewoods", .artist = "zq4"},
    {.tag = "coffee", .artist = "zq4"},
    {.tag = "kart", .artist = "zq4"},
    {.tag = "cat world", .artist = "zq4"},
    {.tag = "galaktik", .artist = "zq4"},
    {.tag = "failed", .artist = "fernqu1ll"},
    {.tag = "stealth", .artist = "fernqu1ll"},
    {.tag = "latte", .artist = "zq4"},
    {.tag = "fragrant", .artist = "zq4"},
    {.tag = "component", .artist = "zq4"},
    {.tag = "crossing"},
    {.tag = "butterflies"},
};
// clang-format on
using TrackName = Name<tracks>;

/// The tracks that a battle picks from.
inline constexpr std::size_t songCount = 19;

}  // namespace k7
