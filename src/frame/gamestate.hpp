/*
 * Lists the screen names that a Gamestate is built on.
 */
#pragma once

#include "frame/name.hpp"

namespace k7 {

// Inline, so that all files share one array and Name<gamestates> is the same type in each of them.
inline constexpr std::string_view gamestates[] = {
    "mainmenu",      "gamefield",  "itemstore",   "secrets",      "chselect",   "credits",     "rewardScreen",
    "upgradeScreen", "gamemap",    "profile",     "intro",        "coffeePot",  "npc_pawnman", "inventory",
    "pausestate",    "endOfGame",  "tutorial",    "modload",      "trailstate", "opencase",    "toprank",
    "playerview",    "langselect", "hatstate",    "insertplayer", "minigolf",   "newsstate",   "location",
    "minicoffee",    "loginstate", "recipestate", "settings",     "serverplay"};

/// The name of a screen.
using Gamestate = Name<gamestates>;

}  // namespace k7
