#pragma once

#include <optional>
#include <string>
#include <vector>

#include "battle/player/characterTypes.hpp"
#include "frame/modules.hpp"
#include "world/collectableTypes.hpp"

namespace k7 {

class Table;
class Animation;

struct HeldCollectable {
    CollectableTag tag;
    /// What the pawn shop pays.
    double cost;
    /// The pawn shop has named the price.
    bool grade = false;
};

inline constexpr std::size_t inventorySize = 6;

/// A bag entry's place on the bag and pawn-shop screens, by its index from 0.
constexpr Rect inventoryCell(std::size_t index) {
    return {160.0 + 160 * index, 244, 128, 128};
}

/// A character's progress. Money, prices, oil and the bag belong to the character.
struct Character {
    std::string name;
    double hp, minDamage = 1, maxDamage, reward, defaultSpellsSize;
    bool isLocked;
    double money = 0;
    double cost_hp = 5, cost_dmg = 5, cost_rew = 50;
    /// Nothing uses it, but older saves hold it.
    std::optional<double> cost_oil = {};
    double oilCharge = 5, maxOilCharge = 5;
    std::vector<HeldCollectable> inventory = {};
    /// It has beaten the final boss.
    bool finish = false;
    double day = 0;
    /// Its best time in seconds; 0 for none yet.
    double speedrun = 0;

    bool isBagFull() const { return inventory.size() >= inventorySize; }
};

/// The characters, their pictures and what is saved of them.
class Roster : public Module {
public:
    explicit Roster(Modules& modules);

    Character& getLegend(CharacterName name) { return allCharacters_[name.index()]; }
    const Character& getLegend(CharacterName name) const { return allCharacters_[name.index()]; }
    Character& current() { return getLegend(currentCharacter); }
    const Character& current() const { return getLegend(currentCharacter); }
    /// The spells that the character starts a run with.
    std::vector<SpellTag> getCharacterSpells(CharacterName name) const;

    bool isLocked(CharacterName name) const { return getLegend(name).isLocked; }
    /// The caller saves.
    void unlockCharacter(CharacterName name) { getLegend(name).isLocked = false; }
    /// Unlocks the character, and puts it on the reward screen.
    void awardCharacter(CharacterName name, std::string_view shownName, std::string desc = {});
    /// Replaces a locked selection by the first unlocked character.
    void selectUnlocked();
    bool isFinishedByAnyCharacter() const;

    const Image& picture(CharacterName name) const { return pictures_[name]; }
    /// A character's or a pose's picture by a key from outside; the "debug" one for an unknown key.
    const Image& ch_textures(std::string_view key) const;
    /// The golfer's follow-through.
    const Image golfer2 = m.texture("characters/golfer2");
    const Image shadow = m.texture("characters/shadow");
    const Image finishBadge = m.texture("finish");
    const Image oilIndicator = m.texture("upgrade/oilIndicator");
    /// The character's two-frame walk.
    Animation newWalkAnimation(CharacterName name) const;

    /// Beside the current character drawn at that place, if it has won.
    void drawFinishBadge(Vec2 at) const;
    /// The current character with its badge and hat, swaying.
    void drawLegend(Vec2 at) const;
    /// The current character's oil gauge.
    void drawOilCharger(Vec2 at) const;

    void save(Table& datafile) const;
    void restore(const Table& datafile);

    /// Not saved.
    CharacterName currentCharacter = "antenna operator";
    /// Kills over all runs.
    double totalEnemyCounter = 0;

private:
    static Character createCharacter(CharacterName name);

    /// The built-in characters in their order, then any others that the save held.
    std::vector<Character> allCharacters_;
    ByName<CharacterName, Image> pictures_;
    Image walkSheet_ = m.texture("characters/anim/animSheet");
    Image premiumGolfer_ = m.texture("characters/rgolfer"), gcar_ = m.texture("characters/gcar");
    Image debug_ = m.texture("characters/debug");
};

}  // namespace k7
