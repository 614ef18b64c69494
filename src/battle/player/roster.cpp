/*
 * Owns the progress record of each character and draws the one that is selected. The constructor
 * builds the records from the type table, restore may then overwrite them, and lookups go by the
 * name's index. Spells, lock state and the oil gauge are read from the record, while pictures and
 * walk rows come from the fixed type.
 */
#include "battle/player/roster.hpp"

#include <algorithm>

#include "frame/game.hpp"
#include "frame/meters.hpp"
#include "platform/animation.hpp"
#include "platform/platform.hpp"
#include "services/bio.hpp"
#include "world/hat.hpp"

namespace k7 {

Roster::Roster(Modules& modules)
    : Module(modules), pictures_([&](CharacterName name) { return m.texture("characters", name->file); }) {
    // getLegend uses the name's index as the position in this list, so the built-in records must
    // stay at the front in table order.
    for (const CharacterName name : CharacterName::all()) allCharacters_.push_back(createCharacter(name));
    m.platform.print(std::to_string(allCharacters_.size()));
}

Character Roster::createCharacter(CharacterName name) {
    return {.name = name.str(),
            .hp = name->hp,
            .maxDamage = name->maxDamage,
            .reward = name->reward,
            .defaultSpellsSize = name->defaultSpellsSize,
            .isLocked = name.index() > 0};
}

std::vector<SpellTag> Roster::getCharacterSpells(CharacterName name) const {
    std::vector<SpellTag> spells;
    for (const auto& spell : name->spells) {
        // The size is a number from the record and may be fractional: 2.5 allows two spells,
        // because a third would need 3, and 0 allows none.
        if (spell && spells.size() + 1 <= getLegend(name).defaultSpellsSize) spells.push_back(*spell);
    }
    return spells;
}

void Roster::awardCharacter(CharacterName name, std::string_view shownName, std::string desc) {
    unlockCharacter(name);
    m.game.setRewardScreen(m.bio.locale("NEW CHARACTER: ") + m.bio.locale(shownName), picture(name), std::move(desc));
}

void Roster::selectUnlocked() {
    for (const CharacterName name : CharacterName::all()) {
        // Once the selection is unlocked, the later turns change nothing. A locked "antenna
        // operator" becomes "predator" on the first turn and stays so if that one is unlocked,
        // which restore makes sure of when every built-in character is locked.
        if (isLocked(currentCharacter)) currentCharacter = name;
    }
}

bool Roster::isFinishedByAnyCharacter() const {
    return std::ranges::any_of(allCharacters_, &Character::finish);
}

const Image& Roster::ch_textures(std::string_view key) const {
    // Character tags are tried first; the keys below are extra pictures that have no record.
    if (const auto name = CharacterName::find(key)) return picture(*name);
    if (key == "golfer2") return golfer2;
    if (key == "golfer3" || key == "premium golfer") return premiumGolfer_;
    return key == "gcar" ? gcar_ : debug_;
}

Animation Roster::newWalkAnimation(CharacterName name) const {
    return {walkSheet_, {.size = {128, 136}, .row = name->walkRow, .last = 2, .secondsEach = name->walkRate}};
}

void Roster::drawFinishBadge(Vec2 at) const {
    if (!current().finish) return;
    const double wobble = m.game.wobble();
    m.graphics.draw(finishBadge, at.x + wobble - 32 + 10 * m.game.slideY, at.y + wobble + 96,
                    {.r = 2 * wobble, .sx = 0.5, .sy = 0.5, .ox = 64, .oy = 64});
}

void Roster::drawLegend(Vec2 at) const {
    drawFinishBadge(at);
    const double wobble = m.game.wobble();
    const double x = at.x + wobble, y = at.y - 16 * m.game.slideY + wobble;
    m.graphics.draw(picture(currentCharacter), x, y, {.r = wobble / 100});
    // Place and tilt match the picture's, so the hat sways with the head.
    m.hat.draw(currentCharacter, x, y, {.r = wobble / 100});
}

void Roster::drawOilCharger(Vec2 at) const {
    const Character& character = current();
    // The fill is 560 pixels at full charge: 2.5 of 5 gives 280. restore accepts no maximum below
    // 1, so a save cannot make this divide by zero.
    drawBar(m.graphics, {at.x, at.y - 10 * m.game.slideY, 592, 64}, 560 * character.oilCharge / character.maxOilCharge);
}

}  // namespace k7
