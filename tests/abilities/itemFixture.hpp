#pragma once

#include "abilities/item/item.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "support/harness.hpp"

namespace k7 {

/// A run that has just begun, with round numbers on both sides.
class ItemFixture : public testing::Test {
protected:
    ItemFixture() {
        h.startRun();
        player.health = 60;
        player.totalHealth = 100;
        player.minDamage = 10;
        player.maxDamage = 20;
        enemy().health = enemy().totalHealth = 1000;
        h.sounds.clear();
    }

    LiveEnemy& enemy() { return *m.enemy.allEnemies.at(0); }
    /// Into the row and at work, as if it had been caught.
    void give(ItemTag tag, int count = 1) {
        for (int i = 0; i < count; ++i) {
            m.item.createPickedItem(tag);
            m.item.activateItem(tag);
        }
    }
    std::vector<std::string> held() const {
        std::vector<std::string> tags;
        for (const auto& item : m.item.pickedItems) tags.push_back(item->tag.str());
        return tags;
    }

    /// A place in the battle where there is nothing to click.
    static constexpr Vec2 nowhere{400, 130};

    Harness h;
    Modules& m = h.m;
    Player& player = m.player;
};

}  // namespace k7
