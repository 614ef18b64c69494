/*
 * Sells three upgrades for the current character and draws their prices. One table drives both:
 * click and draw walk the same rows, and a row's place in the table also sets its plus box, so
 * reordering rows moves them on screen. Member pointers let a row change whichever character the
 * roster returns at that moment.
 */
#include "battle/upgrade.hpp"

#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/bio.hpp"
#include "services/hint.hpp"

namespace k7 {
namespace {

struct UpgradeOption {
    std::string_view text;
    double Character::*cost;
    /// Rises by 5.
    double Character::*stat;
    double minDamageGain = 0;
    std::string_view hint;
    Color color;
};

// clang-format off
constexpr UpgradeOption upgradeOptions[] = {
    {.text = "max health", .cost = &Character::cost_hp, .stat = &Character::hp,
     .hint = "HP: ++", .color = palette::cream},
    {.text = "max damage", .cost = &Character::cost_dmg, .stat = &Character::maxDamage, .minDamageGain = 1,
     .hint = "DMG: +", .color = palette::greyGreen},
    {.text = "max reward", .cost = &Character::cost_rew, .stat = &Character::reward,
     .hint = "RWRD:+", .color = palette::greyGreen},
};
// clang-format on

}  // namespace

void Upgrade::click(Vec2 point) {
    Character& character = m.roster.current();
    for (int row = 0; row < std::ssize(upgradeOptions); ++row) {
        const UpgradeOption& option = upgradeOptions[row];
        // Money equal to the cost is enough. A row that is missed or too dear is skipped, and the
        // loop goes on to the next.
        if (!collision(point, plusBox(row)) || character.money < character.*option.cost) continue;
        // The old price is paid before it rises: with 12 money and a cost of 10, 2 money is left
        // and the next costs 15.
        character.money -= character.*option.cost;
        character.*option.cost += 5;
        character.*option.stat += 5;
        character.minDamage += option.minDamageGain;
        // The stat has already risen, so the hint shows the new value: hp 20 gives "HP: ++25".
        m.hint.createHint(std::string(option.hint) + num(character.*option.stat), 60, at({78, 360}, option.color));
        m.audio.playSound("armed1", 0.2);
    }
}

void Upgrade::draw() const {
    for (int row = 0; row < std::ssize(upgradeOptions); ++row) {
        const UpgradeOption& option = upgradeOptions[row];
        const Rect plus = plusBox(row);
        const double y = plus.y - 10 * m.game.slideY;
        m.text.drawUpgrades(m.bio.locale(option.text) + ": $" + num(m.roster.current().*option.cost), 412, y, true,
                            596);
        m.graphics.draw(texture_, plus.x, y);
    }
}

}  // namespace k7
