/*
 * Takes an item from its fall to the row of held ones. createRandom adds it to allItems, update
 * moves it down, and clickFalling hands it to pick, which puts it into the row and starts its
 * effect. update also drives the delayed effects and the pins in flight, while the orbs pulse on
 * timers of the game. The unlocked types outlive a run: init leaves them alone, and save and
 * restore carry them through the data file.
 */
#include "abilities/item/item.hpp"

#include <algorithm>

#include "battle/player/mutators.hpp"
#include "battle/player/player.hpp"
#include "frame/effects.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"
#include "services/message.hpp"
#include "services/saveValues.hpp"
#include "world/weather.hpp"

namespace k7 {
namespace {

constexpr ParticleSettings rareGlow{.lifetime = {0.2, 1},
                                    .rate = 9,
                                    .accelerationX = {-100, 100},
                                    .accelerationY = {-200, 100},
                                    .birthColor = {0.65, 0.3, 0, 0.66},
                                    .deathColor = {0.4, 1, 1, 0},
                                    .rotation = {0.3, 2 * pi},
                                    .spin = {1, 2},
                                    .offset = Vec2{80, 40}};
constexpr ParticleSettings pinPet{.lifetime = {0.2, 0.8},
                                  .rate = 5,
                                  .sizeVariation = 0.2,
                                  .accelerationX = {-100, 100},
                                  .accelerationY = {-100, 100}};
constexpr double ringLimit = 150;

/// Each type stands in the pool once for every whole percent of its rarity.
ItemTag drawByRarity(Random& random) {
    // The cast drops fractions: a rarity of 0.025 gets two places, and one below 0.01 gets none
    // and is never drawn.
    std::vector<ItemTag> pool;
    for (const ItemTag tag : ItemTag::all()) pool.insert(pool.end(), static_cast<int>(tag->rarity * 100), tag);
    return random.pick(pool);
}

}  // namespace

// A range is shown only if mostTurns is above turns: 2 and 5 give "2-5", 2 and 0 give "2".
std::string ItemType::described() const {
    const std::string lasts = num(turns) + (mostTurns > turns ? "-" + num(mostTurns) : "");
    return withFigure(withFigure(description, "amount", num(amount)), "turns", lasts);
}

// At least 1, since a bonus of 0 would mark the item as ordinary. A spellDamage of 200 gives 1 to
// 20.
double rollRareBonus(const Modules& m) {
    return m.random(1, std::max(m.player.spellDamage / 10, 1.0));
}

Item::Item(Modules& modules)
    : Module(modules),
      icons([&](ItemTag tag) { return m.texture("items", tag->file); }),
      pSystemRare_(m.texture("items/rare"), rareGlow),
      petSystem_(icons["pin"], pinPet) {
    // Set here and not in init, which runs for every run and would add another pulse each time.
    m.game.orbTimer.every(1, [this] { orbPulse(); });
    m.game.broTimer.every(1.1, [this] { broPulse(); });
}

void Item::init() {
    pickedItems.clear();
    removeMutex = false;
    ringRadius_ = 0;
    vouchers = itemCounterPerSession = clicker_.clicks = 0;
}

void Item::update(double dt) {
    itemTimer_.update(dt);
    pSystemRare_.update(dt);
    petSystem_.update(dt);
    if (containByTag("kvrplusplus")) ringRadius_ = std::min(ringRadius_ + 1, ringLimit);
    for (FallingItem& falling : allItems) falling.y += randomSpeed_ * dt;
    std::erase_if(allItems, [](const FallingItem& falling) { return falling.y > win_h; });
    rotation -= 2 * dt;
    updateBullets(dt);
}

void Item::createRandom(std::optional<ItemTag> tag) {
    if (!tag) tag = drawByRarity(m.random);
    const double bonus = m.random(1, 35) == 5 ? rollRareBonus(m) : 0;
    const double x = m.random(64, 816);
    // Tested after the draws, so a full row uses up as many random numbers as a drop does.
    if (pickedItems.size() >= maxHeld) return;
    allItems.push_back({.tag = *tag, .x = x, .y = 0, .r = m.random(1, 5), .bonus = bonus});
}

void Item::clickFalling(Vec2 point) {
    const auto hit = std::ranges::find_if(allItems, [&](const auto& item) { return collision(point, item.box()); });
    if (hit == allItems.end() || m.game.pause || !m.player.isAlive()) return;
    if (m.mutators.isOn("cat")) return m.hint.createHint("No Items! You're a cat!", 50);
    if (pickedItems.size() >= maxHeld) return m.hint.createHint("13/13", 50);

    // Copied before the erase, which destroys the element that hit points to.
    const FallingItem falling = *hit;
    allItems.erase(hit);
    pick(falling);
}

void Item::pick(FallingItem falling) {
    m.weather.initWeather(80, icons[falling.tag]);
    // Has to be asked before the push below, which unlocks the type. So the panel opens by itself
    // only for the first of a kind.
    if (isLockedByTag(falling.tag)) {
        m.message.initItem(falling.tag, falling.bonus);
        unlockedItems.push_back(falling.tag);
    }
    createPickedItem(falling.tag, falling.bonus);
    // Comes after the item has joined the row, so an effect that walks the row meets its own item
    // too.
    activateItem(falling.tag);
    m.audio.playSound("success");
    ++itemCounterPerSession;
    m.effects.startShake(0.1, 0.9);
}

bool Item::isLockedByTag(ItemTag tag) const {
    return std::ranges::find(unlockedItems, tag) == unlockedItems.end();
}

void Item::save(Table& datafile) const {
    datafile.set("unlockedItems", listOf(unlockedItems, [](ItemTag tag) {
                     return Table::make({{"tag", tag.view()}});
                 }));
}

void Item::restore(const Table& datafile) {
    unlockedItems.clear();
    for (const Value& record : datafile["unlockedItems"].list()) {
        const auto tag = savedName<ItemTag>(record["tag"]);
        // Records without a usable tag and repeated types are skipped. The list thus holds each
        // type once, and its size can serve as the collection's count.
        if (tag && isLockedByTag(*tag)) unlockedItems.push_back(*tag);
    }
}

}  // namespace k7
