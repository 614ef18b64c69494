/*
 * Holds the fixed table of enemies that the rest of the battle code draws on. The order of the
 * rows is the order of the fights, so moving a row changes the difficulty curve of a run. Enemy's
 * constructor copies the first fightSequenceLength rows into its own list, where mods may add to
 * them, while pictures are loaded for the names of the whole table. A row is therefore a starting
 * point: the numbers an enemy fights with are rolled when it spawns.
 */
#pragma once

#include "frame/name.hpp"

namespace k7 {

// Defaults stand on the three flags alone, so a row names just those that it sets and must give
// its health and damage itself.
struct BuiltInEnemy {
    // Shown under the enemy as its name, and also the key by which it is looked up: fact cards
    // without a picture of their own and finalBoss both refer to it. A renamed tag has to be
    // changed there too.
    std::string_view tag;
    // The picture's name under characters/enemies. It may differ from the tag, as with "kavrel7",
    // which uses "mak2".
    std::string_view file;
    // Upper bounds for a normal enemy. A health of 25 spawns with 13 to 25, as up to floor(25 / 2)
    // = 12 is taken off; bosses get a bonus on top. For mutants health is the lower bound instead,
    // and maxDamage is multiplied before the roll.
    double health, maxDamage;
    // A boss answers with its special in place of the lunge and gains health from the player's
    // total. Poison sets off "poisonItem" when the lunge lands. Spin affects the drawing alone.
    bool boss = false, poison = false, spin = false;
};

/// In the order in which a run meets them. The last one is never fought; it only lends its looks to mutants.
// clang-format off
inline constexpr BuiltInEnemy builtInEnemies[] = {
    {.tag = "drone", .file = "drone", .health = 15, .maxDamage = 3},
    {.tag = "bugV1", .file = "bugV1", .health = 25, .maxDamage = 6},
    {.tag = "fizz", .file = "fizz", .health = 25, .maxDamage = 7, .poison = true},
    {.tag = "st-rider", .file = "st-rider", .health = 65, .maxDamage = 15},
    {.tag = "GEN-870", .file = "gen-870", .health = 50, .maxDamage = 11},
    {.tag = "bighead", .file = "bighead", .health = 70, .maxDamage = 25},
    {.tag = "damaged", .file = "damaged", .health = 80, .maxDamage = 20},
    {.tag = "massacre_1", .file = "massacre1", .health = 70, .maxDamage = 25},
    {.tag = "dude", .file = "dude", .health = 90, .maxDamage = 22},
    {.tag = "gnat", .file = "gnat", .health = 250, .maxDamage = 70},
    {.tag = "hock", .file = "hock", .health = 210, .maxDamage = 65, .boss = true},
    {.tag = "tarantul", .file = "tarantul", .health = 190, .maxDamage = 50, .poison = true},
    {.tag = "monolith", .file = "monolith", .health = 500, .maxDamage = 50},
    {.tag = "gnatknight", .file = "gnatknight", .health = 135, .maxDamage = 55},
    {.tag = "mrap", .file = "mrap", .health = 150, .maxDamage = 50},
    {.tag = "infected", .file = "infected", .health = 210, .maxDamage = 59, .poison = true},
    {.tag = "fridge", .file = "fridge", .health = 320, .maxDamage = 85},
    {.tag = "sh-7", .file = "sh-7", .health = 280, .maxDamage = 80, .boss = true},
    {.tag = "chu", .file = "chu", .health = 2400, .maxDamage = 360},
    {.tag = "engel 2", .file = "angel", .health = 220, .maxDamage = 111, .boss = true},
    {.tag = "cc-93", .file = "cc-93", .health = 380, .maxDamage = 120},
    {.tag = "ward3n", .file = "ward3n", .health = 190, .maxDamage = 60, .boss = true},
    {.tag = "bio inspector", .file = "biohazard inspector", .health = 295, .maxDamage = 110, .boss = true},
    {.tag = "PRt", .file = "PRt", .health = 1000, .maxDamage = 100},
    {.tag = "sm-tied2", .file = "sm-tied2", .health = 1000, .maxDamage = 90, .poison = true},
    {.tag = "btt-d1", .file = "btt-d1", .health = 1900, .maxDamage = 120},
    {.tag = "OBSbot", .file = "OBSbot", .health = 650, .maxDamage = 120, .poison = true, .spin = true},
    {.tag = "lily", .file = "lily", .health = 320, .maxDamage = 80},
    {.tag = "victim", .file = "victim", .health = 1500, .maxDamage = 100},
    {.tag = "no texture", .file = "no texture", .health = 750, .maxDamage = 250},
    {.tag = "trinity", .file = "trinity", .health = 700, .maxDamage = 85},
    {.tag = "grouper", .file = "grouper", .health = 650, .maxDamage = 300, .poison = true},
    {.tag = "exp0308", .file = "exp0308", .health = 1000, .maxDamage = 320},
    {.tag = "oktus", .file = "oktus", .health = 950, .maxDamage = 250},
    {.tag = "chrysalis", .file = "chrysalis", .health = 900, .maxDamage = 250},
    {.tag = "in78", .file = "in78", .health = 1500, .maxDamage = 250},
    {.tag = "wh8", .file = "wh8", .health = 1600, .maxDamage = 250},
    {.tag = "glopex", .file = "glopex", .health = 1600, .maxDamage = 250},
    {.tag = "physalis", .file = "physalis", .health = 1900, .maxDamage = 260},
    {.tag = "game enemy", .file = "gameenemy", .health = 1900, .maxDamage = 360, .poison = true},
    {.tag = "vamp.bat", .file = "vampbat", .health = 1500, .maxDamage = 380},
    {.tag = "project d", .file = "project d", .health = 2000, .maxDamage = 395},
    {.tag = "m_squit", .file = "mosquit", .health = 2000, .maxDamage = 350},
    {.tag = "kamikadze", .file = "kamikadze", .health = 2200, .maxDamage = 330},
    {.tag = "richard", .file = "richard", .health = 5000, .maxDamage = 1600, .spin = true},
    {.tag = "shocker", .file = "shocker", .health = 2400, .maxDamage = 360},
    {.tag = "omega", .file = "omega", .health = 4000, .maxDamage = 500},
    {.tag = "spectators", .file = "spectators", .health = 4000, .maxDamage = 1300, .poison = true, .spin = true},
    {.tag = "mazut_crusher", .file = "mazut_crusher", .health = 4000, .maxDamage = 1300},
    {.tag = "kavrel7", .file = "mak2", .health = 10000, .maxDamage = 2000, .boss = true},
    {.tag = "pour", .file = "pour", .health = 4000, .maxDamage = 1300, .poison = true},
};
// clang-format on
using EnemyName = Name<builtInEnemies>;

// One less than the 51 rows, so steps 0 to 49 are fought and the last row is left out. A new fight
// needs this raised along with its row, or the final boss at step 49 is pushed out of the
// sequence.
inline constexpr std::size_t fightSequenceLength = 50;
// spawn() compares names with this to start the entrance, and drawEnemy() to leave out the label.
inline constexpr EnemyName finalBoss = "kavrel7";

}  // namespace k7
