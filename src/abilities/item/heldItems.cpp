// The row of held items: filling it, clicking on it, and throwing things out of it.

#include <algorithm>
#include <cmath>

#include "abilities/item/item.hpp"
#include "abilities/spells/spellEffects.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/player/player.hpp"
#include "frame/effects.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"
#include "services/message.hpp"

namespace k7 {
namespace {

constexpr double rowY = 596;

// Slots are 80 apart: the first is at 64, the second at 144 and the thirteenth at 1024.
constexpr double rowX(std::size_t index) {
    return 64 + 80.0 * index;
}

/// The praise for each hundred clicks; the last comes with the prize.
constexpr std::string_view clicksText[] = {"Okay, you cool! What about 200?", "Good Job! We need to 300",
                                           "AWESOME! Move along to 400", "Incredible! 500 is our goal",
                                           "OMG! Take your prize, champion!"};

// Takes a tenth of the health, rounded up: 95 loses 10 and keeps 85. An enemy at 1 or less loses
// nothing, and above 1 the loss is always smaller than the health, so a throw never kills.
void hitWithThrow(Modules& m) {
    for (const auto& enemy : m.enemy.allEnemies) {
        std::string text = "Nope";
        if (enemy->health > 1) {
            const double loss = std::ceil(enemy->health / 10);
            enemy->health -= loss;
            text = "-" + num(loss) + " HP";
        }
        m.hint.createImageHint(text, m.item.icons["pin"], 70, at(enemy->box().centre()));
    }
    m.audio.playSound("defeat");
}

}  // namespace

// The size before the push is the index of the new slot. The limit of maxHeld is not tested here,
// so it is up to the caller.
void Item::createPickedItem(ItemTag tag, double bonus) {
    pickedItems.push_back(std::make_shared<PickedItem>(PickedItem{tag, rowX(pickedItems.size()), rowY, bonus}));
}

void Item::trimPickedItems() {
    for (std::size_t i = 0; i < pickedItems.size(); ++i) pickedItems[i]->x = rowX(i);
}

int Item::countByTag(ItemTag tag) const {
    return static_cast<int>(std::ranges::count(pickedItems, tag, &PickedItem::tag));
}

void Item::hop(const std::shared_ptr<PickedItem>& held) {
    m.game.flux.to(held, 0.2, {{held->y, rowY - 64}}).after(0.2, {{held->y, rowY}});
}

void Item::sendAway(ItemTag tag, std::optional<double> x, double y, Ease ease, std::function<void()> arrived) {
    const auto found = std::ranges::find(pickedItems, tag, &PickedItem::tag);
    if (removeMutex || found == pickedItems.end()) return;
    removeMutex = true;
    // Serves only to recognise the item again when the tween is complete.
    PickedItem* held = found->get();
    // A hop must not pull it back into the row.
    m.game.flux.release(held->y);
    m.game.flux.to(*found, 0.3, {{held->x, x.value_or(held->x)}, {held->y, y}})
        .ease(ease)
        .oncomplete([this, held, arrived = std::move(arrived)] {
            // The row may have changed during the flight, so the item is found by its address. Its
            // tag would not do, since several of a kind can be held.
            std::erase_if(pickedItems, [held](const auto& other) { return other.get() == held; });
            trimPickedItems();
            // Runs once the row has closed up, so it sees the row without the item. The mutex is
            // still set, so another removal asked for from in here is refused.
            if (arrived) arrived();
            m.effects.startShake(0.3, 0.1);
            removeMutex = false;
        });
}

void Item::removePickedItem(ItemTag tag) {
    constexpr Vec2 target = Enemy::slot.centre();
    sendAway(tag, target.x, target.y, Ease::quadout, [this] { hitWithThrow(m); });
}

void Item::removePickedItemWithoutBullet(ItemTag tag) {
    sendAway(tag, {}, 800, Ease::cubicinout);
}

void Item::throwShownItem() {
    const ItemTag tag = m.message.item.title;
    // sendAway tests the mutex as well, but by then the panel would be closed and the sound played
    // for a throw that doesn't happen.
    if (!containByTag(tag) || !m.player.isAlive() || removeMutex) return;
    m.message.dismissItem();
    m.audio.playSound("armed1", 0.5);
    if (tag == "weatherWarfare") m.spellEffects.removeOneWw();
    removePickedItem(tag);
}

void Item::clickHeld(Vec2 point) {
    for (const auto& held : pickedItems) {
        if (!collision(point, held->box())) continue;
        m.message.initPickedItem(held->tag, held->bonus);
        countClick(held->box().corner());
    }
}

void Item::countClick(Vec2 place) {
    auto& [clicks, reached] = clicker_;
    if (reached == std::size(clicksText)) return;
    // Clicks are not reset when a goal is reached, so the goals are totals: 100, 200 and so on to
    // 500. As reached outlives a run and clicks doesn't, a player who got to 200 needs 300 clicks
    // in the next one.
    const int goal = 100 * static_cast<int>(reached + 1);
    if (++clicks != goal) {
        if (clicks > 20) m.hint.createHint(num(clicks) + "/" + num(goal), 60, {place.x, place.y, Face::hint});
        return;
    }

    m.hint.createHint(std::string(clicksText[reached]), 100, at({place.x + m.random(10, 20), place.y}));
    // Only the fifth goal gets past this line to the prize; after that, the check at the top stops
    // the counting.
    if (++reached < std::size(clicksText)) return;
    m.hint.createImageHint("Pro: Lov: Ad", m.spells.spellIcons["secretSpell"], 100);
    m.spells.createSpell("secretSpell");
    m.spells.createSpell("secretSpell");
}

}  // namespace k7
