#pragma once

#include "frame/name.hpp"

namespace k7 {

struct SpellType {
    std::string_view tag;
    std::string_view file;
    /// It stays on the bar after a cast, and is ready again after `refreshMoves` + 1 turns.
    bool based = false;
    int refreshMoves = 0;
    /// Empty for a spell that nobody has described.
    std::string_view description = {};
};

// clang-format off
inline constexpr SpellType spellTypes[] = {
    {.tag = "superKick", .file = "superKick", .based = true, .refreshMoves = 5},
    {.tag = "uzi", .file = "uzi", .based = true, .refreshMoves = 5},
    {.tag = "helpFromAbove", .file = "helpFromAbove", .based = true, .refreshMoves = 5},
    {.tag = "blade", .file = "blade"},
    {.tag = "cartridge", .file = "cartridge"},
    {.tag = "kiboSpell", .file = "kiboSpell"},
    {.tag = "axeSpell", .file = "axeIcon", .based = true, .refreshMoves = 5},
    {.tag = "purr", .file = "purr"},
    {.tag = "coffeeBreak", .file = "coffeeBreak"},
    {.tag = "milkSpell", .file = "milkSpell"},
    {.tag = "antennaSpell", .file = "antennaSpell", .based = true, .refreshMoves = 5},
    {.tag = "driverSpell", .file = "driver", .based = true, .refreshMoves = 5},
    {.tag = "holeSpell", .file = "hole", .based = true, .refreshMoves = 10},
    {.tag = "heal", .file = "heal"},
    {.tag = "butterflySpell", .file = "butterflySpell"},
    {.tag = "noteSpell", .file = "noteSpell"},
    {.tag = "secretSpell", .file = "secretSpell"},
    {.tag = "hpStealSpell", .file = "stealingHp", .based = true, .refreshMoves = 2},
    {.tag = "diceSpell", .file = "dice", .based = true, .refreshMoves = 3},
    {.tag = "spikeSpell", .file = "spikeSpell", .based = true, .refreshMoves = 7},
    {.tag = "mesmerismSpell", .file = "mesmerismSpell", .based = true, .refreshMoves = 3},
    {.tag = "scanSpell", .file = "scanning", .based = true, .refreshMoves = 3},
    {.tag = "scan2Spell", .file = "scanning2", .based = true, .refreshMoves = 3},
    {.tag = "downloadSpell", .file = "download", .based = true, .refreshMoves = 2},
    {.tag = "geminiSpell", .file = "geminiSpell"},
    {.tag = "harvestSpell", .file = "harvest", .based = true, .refreshMoves = 3},
    {.tag = "skipSpell", .file = "skipSpell", .based = true, .refreshMoves = 15},
    {.tag = "replaceSpell", .file = "replaceSpell", .based = true, .refreshMoves = 8},
    {.tag = "weatherSpell", .file = "weatherSpell"},
    {.tag = "nuclearSpell", .file = "nuclearSpell", .based = true},
};
// clang-format on
using SpellTag = Name<spellTypes>;

}  // namespace k7
