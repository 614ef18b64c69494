/*
 * Two constant tables of scenery names, each bound to its own `Name` type, so a tile's name cannot
 * be passed where a background's is wanted.
 */
#pragma once

#include "frame/name.hpp"

namespace k7 {

// A row's position is its `index()`, and so its slot in a `ByName`: "bgtile" is 0.
inline constexpr std::string_view tileNames[] = {
    "bgtile",       "bgtile2",   "gftile",       "gftile2",   "flower_tile", "flower_tile2",
    "flower_tile3", "plain",     "plainPattern", "bigBricks", "bgtile3",     "gftile4",
    "gftile5",      "grassTile", "coffee_tile",  "golf_tile", "kvr_tile",    "night"};
using TileName = Name<tileNames>;

inline constexpr std::string_view backgroundNames[] = {
    "default",   "city",      "mountains", "mountains_sign", "sunset",    "train",     "upgradeScreen", "npc_pawnman",
    "mutant",    "endOfGame", "mutant2",   "mainmenu",       "nuke",      "main",      "coffeeScreen",  "pine",
    "pine_cart", "antenna",   "golf",      "boom",           "excavator", "container", "line"};
using BackgroundName = Name<backgroundNames>;

}  // namespace k7
