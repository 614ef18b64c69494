/*
 * Turns the roster's records into the save table and back. One list of keys and fields serves both
 * directions, so a number that is written is also read. Reading trusts nothing: each missing or
 * unusable value falls back to a default, and records without a name or with a repeated one are
 * skipped. restore expects a freshly built roster, since fill works on top of what a record
 * already holds.
 */
#include <algorithm>
#include <cmath>

#include "battle/player/roster.hpp"
#include "services/saveValues.hpp"

namespace k7 {
namespace {

// Links a save key to a member of Character, so a new plain number needs only a row in the list
// below.
struct SavedNumber {
    std::string_view key;
    double Character::*field;
    /// Anything below this is unusable.
    double least = 0;
};

// Where no least value is given it is 0, so negative numbers are refused. maxOilCharge needs at
// least 1 because the gauge divides by it.
constexpr SavedNumber savedNumbers[] = {
    {"hp", &Character::hp, 1},
    {"minDamage", &Character::minDamage},
    {"maxDamage", &Character::maxDamage},
    {"reward", &Character::reward},
    {"defaultSpellsSize", &Character::defaultSpellsSize},
    {"money", &Character::money},
    {"cost_hp", &Character::cost_hp},
    {"cost_dmg", &Character::cost_dmg},
    {"cost_rew", &Character::cost_rew},
    {"day", &Character::day},
    {"oilCharge", &Character::oilCharge},
    {"maxOilCharge", &Character::maxOilCharge, 1},
    {"speedrun", &Character::speedrun},
};

/// Far above anything that can be earned, and far enough below the largest number for the rules to multiply it.
constexpr double mostThatIsSaved = 1e100;

double usable(const Value& value, double least, double fallback) {
    const auto number = value.number();
    // With a least of 1, a saved 0 gives the fallback and 1e200 gives 1e100. NaN fails the
    // comparison and gives the fallback as well.
    return number && *number >= least ? std::min(*number, mostThatIsSaved) : fallback;
}

TablePtr toTable(const Character& character) {
    const TablePtr bag = Table::make();
    for (std::size_t i = 0; i < character.inventory.size(); ++i) {
        const auto& [tag, cost, grade] = character.inventory[i];
        // The place follows from the index, such as x 320 for the second item; fill does not read
        // it back.
        const Rect cell = inventoryCell(i);
        bag->append(Table::make({{"tag", tag.view()}, {"x", cell.x}, {"y", cell.y}, {"cost", cost}, {"grade", grade}}));
    }

    const TablePtr record = Table::make({{"name", character.name},
                                         {"texture", character.name},
                                         {"w", 128},
                                         {"h", 128},
                                         {"isLocked", character.isLocked},
                                         {"finish", character.finish},
                                         {"inventory", bag},
                                         {"inventorySize", static_cast<int>(inventorySize)}});
    for (const SavedNumber& number : savedNumbers) {
        record->set(number.key, std::min(character.*number.field, mostThatIsSaved));
    }
    // Written only if the loaded save had it, so other records do not gain the key.
    if (character.cost_oil) record->set("cost_oil", *character.cost_oil);
    return record;
}

void fill(Character& character, const Value& record) {
    // The fallback is the field's present value, which for a new record is the character's
    // starting number.
    for (const auto& [key, field, least] : savedNumbers)
        character.*field = usable(record[key], least, character.*field);
    character.isLocked = record["isLocked"].boolean().value_or(character.isLocked);
    character.finish = record["finish"].boolean().value_or(false);
    character.cost_oil = record["cost_oil"].number();

    for (const Value& entry : record["inventory"].list()) {
        const auto tag = savedName<CollectableTag>(entry["tag"]);
        // Items with an unknown tag are dropped, and so is everything after the sixth.
        if (!tag || character.isBagFull()) continue;
        character.inventory.push_back({*tag, usable(entry["cost"], 0, 1), entry["grade"].boolean().value_or(false)});
    }
}

}  // namespace

void Roster::save(Table& datafile) const {
    datafile.set("allCharacters", listOf(allCharacters_, toTable));
    datafile.set("totalEnemyCounter", totalEnemyCounter);
}

void Roster::restore(const Table& datafile) {
    totalEnemyCounter = usable(datafile["totalEnemyCounter"], 0, 0);

    std::vector<std::string> seen;
    for (const Value& record : datafile["allCharacters"].list()) {
        const auto name = record["name"].text();
        // The first record of a name wins; a second one would add its items to the same bag.
        if (!name || std::ranges::count(seen, *name)) continue;
        seen.push_back(*name);

        if (const auto builtIn = CharacterName::find(*name)) {
            fill(getLegend(*builtIn), record);
        } else {
            // A character of another version is never shown, but its progress is not thrown away.
            Character& stranger = allCharacters_.emplace_back(createCharacter("predator"));
            // It starts as a copy of the predator's defaults to have fallbacks, and takes its own
            // name so that save writes it back under that. Being appended, it leaves the built-in
            // indices as they are.
            stranger.name = *name;
            fill(stranger, record);
        }
    }

    // Somebody must be playable.
    if (std::ranges::all_of(CharacterName::all(), [&](CharacterName name) { return isLocked(name); })) {
        // Only built-in names are checked, so an unlocked stranger does not count as playable.
        unlockCharacter("predator");
    }
}

}  // namespace k7
