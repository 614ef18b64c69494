/*
 * Lists the spells as compile-time data, one row each, and makes SpellTag the handle to a row.
 * Code that holds a tag reads the row through it, as in tag->based. The bar takes the icon, the
 * cooldown and the description from there, while scripts take the figures they count with, so a
 * number changed here changes both the effect and the text that quotes it. A new row also needs an
 * entry in the table of SpellScripts::play, which is checked against SpellTag::count at compile
 * time.
 */
#pragma once

#include <string>

#include "frame/name.hpp"

namespace k7 {

// The views own no text; they point at the string literals of the rows, which live as long as the
// program. A row may leave fields out and gets the defaults, so one with only a tag and a file is
// a spell for a single cast. The fields that it does name must follow the order of declaration, as
// C++ demands of designated initializers.
struct SpellType {
    // The key by which code names the spell, as in SpellTag("axeSpell") or tag == "kiboSpell".
    // Renaming it means changing those strings as well.
    std::string_view tag;
    // The icon's name among the "spells" textures. It may differ from the tag: axeSpell is drawn
    // with axeIcon.
    std::string_view file;
    /// It stays on the bar after a cast, and is ready again after `refreshMoves` + 1 turns.
    bool based = false;
    // A cast copies it into Spell::moves. With 2, decrementMoves brings the count to 1, then to 0,
    // and its third call makes the spell ready, while the bar shows 3, 2 and 1. With 0, as for
    // nuclearSpell, the first call is enough. It has no effect unless `based` is set, because the
    // cast then removes the entry.
    int refreshMoves = 0;
    /// The fixed number that its script counts with: what it deals, heals, fires or grows by.
    double amount = 0;
    /// How many times over it multiplies, where it does.
    double factor = 0;
    /// Empty for a spell that nobody has described. Its `{amount}` and `{factor}` show those numbers.
    std::string_view description = {};

    /// The description as the player reads it.
    std::string described() const;
};

// clang-format off
inline constexpr SpellType spellTypes[] = {
    {.tag = "superKick", .file = "superKick", .based = true, .refreshMoves = 5,
     .description = "kicks a football at the enemy. it comes back, unlike most staff"},
    {.tag = "uzi", .file = "uzi", .based = true, .refreshMoves = 5, .amount = 5,
     .description = "fires {amount} bullets, and one more for each weather warfare you hold"},
    {.tag = "helpFromAbove", .file = "helpFromAbove", .based = true, .refreshMoves = 5, .amount = 51,
     .description = "calls down {amount} shurikens. strictly for research purposes"},
    {.tag = "blade", .file = "blade",
     .description = "a blade dances around the enemy, and then through it"},
    {.tag = "cartridge", .file = "cartridge",
     .description = "hacks the enemy. fails on poisonous ones. drones are said to enjoy it"},
    {.tag = "kiboSpell", .file = "kiboSpell",
     .description = "lets the kibosaur out. it stomps harder for each green kibo you hold"},
    {.tag = "axeSpell", .file = "axeIcon", .based = true, .refreshMoves = 5, .amount = 10,
     .description = "swings a hammer, for up to {amount} extra damage. every problem is a nail"},
    {.tag = "purr", .file = "purr"},
    {.tag = "coffeeBreak", .file = "coffeeBreak"},
    {.tag = "milkSpell", .file = "milkSpell"},
    {.tag = "antennaSpell", .file = "antennaSpell", .based = true, .refreshMoves = 5,
     .description = "beams twice your max damage at the enemy, plus some static"},
    {.tag = "driverSpell", .file = "driver", .based = true, .refreshMoves = 5,
     .description = "a full swing for twice your max damage, and a bit. fore!"},
    {.tag = "holeSpell", .file = "hole", .based = true, .refreshMoves = 10,
     .description = "sinks a chip shot. you win healing, prize money and double damage"},
    {.tag = "heal", .file = "heal"},
    {.tag = "butterflySpell", .file = "butterflySpell"},
    {.tag = "noteSpell", .file = "noteSpell"},
    {.tag = "secretSpell", .file = "secretSpell", .amount = 1},
    {.tag = "hpStealSpell", .file = "stealingHp", .based = true, .refreshMoves = 2,
     .description = "moves a share of the enemy's health to you. the share is your basic chance"},
    {.tag = "diceSpell", .file = "dice", .based = true, .refreshMoves = 3,
     .description = "drops a random item, and you keep your turn. do catch it"},
    {.tag = "spikeSpell", .file = "spikeSpell", .based = true, .refreshMoves = 7, .amount = 5,
     .description = "plants {amount} cacti that prick whatever charges at you. they never kill"},
    {.tag = "mesmerismSpell", .file = "mesmerismSpell", .based = true, .refreshMoves = 3, .amount = 10, .factor = 10,
     .description = "cuts the enemy's damage, deeper each time. may also make it {factor} times worse"},
    {.tag = "scanSpell", .file = "scanning", .based = true, .refreshMoves = 3},
    {.tag = "scan2Spell", .file = "scanning2", .based = true, .refreshMoves = 3},
    {.tag = "downloadSpell", .file = "download", .based = true, .refreshMoves = 2,
     .description = "installs an update on the enemy. slow, and it hurts, like all updates"},
    {.tag = "geminiSpell", .file = "geminiSpell"},
    {.tag = "harvestSpell", .file = "harvest", .based = true, .refreshMoves = 3, .amount = 10,
     .description = "reaps {amount} health from every item you hold. the items don't mind"},
    {.tag = "skipSpell", .file = "skipSpell", .based = true, .refreshMoves = 15,
     .description = "skips the enemy like an advert. it still counts as a kill"},
    {.tag = "replaceSpell", .file = "replaceSpell", .based = true, .refreshMoves = 8, .amount = 10,
     .description = "replaces the enemy with a cheap drone: {amount} health, {amount} damage"},
    {.tag = "weatherSpell", .file = "weatherSpell", .amount = 15,
     .description = "a blizzard hurts the enemy, and the fresh air adds {amount}% to your health"},
    {.tag = "nuclearSpell", .file = "nuclearSpell", .based = true},
};
// clang-format on
using SpellTag = Name<spellTypes>;

}  // namespace k7
