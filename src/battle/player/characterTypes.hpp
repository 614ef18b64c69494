/*
 * Holds the fixed starting data of the playable characters as a compile-time table, and
 * CharacterName turns a row into a checked name. A row's position is its index: the roster stores
 * its records in the same order, finds them by that index and locks every row but the first. Rows
 * are only defaults, since a run reads the roster's record, which upgrades and saves can change.
 */
#pragma once

#include <optional>

#include "abilities/spells/spellTypes.hpp"
#include "frame/name.hpp"

namespace k7 {

struct CharacterType {
    // Saves store this text as the character's name. After a rename, an old record no longer
    // matches its row and is restored as an unknown character.
    std::string_view tag;
    // The picture's name within the "characters" folder; it may differ from the tag, as in
    // "antena_operator".
    std::string_view file;
    // Copied into the character's record when the roster is built; a usable number in the save
    // then replaces the copy.
    double hp, maxDamage, reward;
    /// How many of its spells a run starts with.
    double defaultSpellsSize = 2;
    // Filled from the front, because a run takes them in this order until defaultSpellsSize is
    // reached. Unused slots stay empty and are skipped, so a size of 3 with two spells gives two.
    std::optional<SpellTag> spells[3];
    /// Its row of the walk sheet, and the seconds that a frame lasts.
    int walkRow;
    // A smaller value walks faster: the drone's 0.15 against the usual 0.25.
    double walkRate = 0.25;
    bool wearsHats = false;
    /// What it says at the end of the campaign.
    std::string_view closingLine;
};

/// In the order of the carousel. Only the first is unlocked from the start.
// clang-format off
inline constexpr CharacterType characterTypes[] = {
    {.tag = "predator", .file = "predator", .hp = 12, .maxDamage = 5, .reward = 5,
     .spells = {SpellTag("uzi"), SpellTag("hpStealSpell")}, .walkRow = 1, .wearsHats = true,
     .closingLine = "Fifty courses, and every one tasted of diesel. I am going back to seafood."},
    {.tag = "antenna operator", .file = "antena_operator", .hp = 9, .maxDamage = 12, .reward = 10, .defaultSpellsSize = 3,
     .spells = {SpellTag("antennaSpell"), SpellTag("downloadSpell")}, .walkRow = 2, .wearsHats = true,
     .closingLine = "Not one advert on any frequency, just static. I had forgotten how lovely it sounds."},
    {.tag = "alien observer", .file = "alien_observer", .hp = 10, .maxDamage = 10, .reward = 15, .defaultSpellsSize = 3,
     .spells = {SpellTag("mesmerismSpell"), SpellTag("helpFromAbove")}, .walkRow = 3, .wearsHats = true,
     .closingLine = "My report will say that I only observed. Very closely, and with shurikens."},
    {.tag = "architector", .file = "architector", .hp = 9, .maxDamage = 11, .reward = 15, .defaultSpellsSize = 3,
     .spells = {SpellTag("superKick"), SpellTag("axeSpell")}, .walkRow = 4, .wearsHats = true,
     .closingLine = "I told them that wall was load-bearing. Nobody ever reads the drawings."},
    {.tag = "calendula", .file = "calendula", .hp = 7, .maxDamage = 15, .reward = 5, .defaultSpellsSize = 3,
     .spells = {SpellTag("spikeSpell"), SpellTag("diceSpell"), SpellTag("harvestSpell")}, .walkRow = 5,
     .closingLine = "Give it two summers and their head office will be a meadow. I have already spoken to the weeds."},
    {.tag = "drone", .file = "drone", .hp = 7, .maxDamage = 15, .reward = 5,
     .spells = {SpellTag("scanSpell"), SpellTag("scan2Spell")}, .walkRow = 6, .walkRate = 0.15,
     .closingLine = "Employer not found, orders not found. Battery at 3%, and I have never felt so free."},
    {.tag = "golfer", .file = "golfer", .hp = 7, .maxDamage = 15, .reward = 6,
     .spells = {SpellTag("driverSpell"), SpellTag("holeSpell")}, .walkRow = 7,
     .closingLine = "Fifty holes, all under par, splendid! Now, does anyone know whose shares I just ruined?"},
    {.tag = "kibo", .file = "kibo", .hp = 8, .maxDamage = 12, .reward = 8,
     .spells = {SpellTag("skipSpell"), SpellTag("replaceSpell")}, .walkRow = 8,
     .closingLine = "It looks like you have toppled a corporation. Would you like help with that - oh, done already."},
};
// clang-format on
using CharacterName = Name<characterTypes>;

}  // namespace k7
