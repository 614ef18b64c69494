/*
 * Draws the arena with its enemy, coffee, spells, player and items, and advances only the buttons
 * and the player.
 */
#include "abilities/coffeePot.hpp"
#include "abilities/item/item.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/player/player.hpp"
#include "frame/game.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "services/clickable.hpp"

namespace k7 {
namespace {

/// The duel arena: the battle's picture without its controls.
class ServerplayScreen : public Screen {
public:
    explicit ServerplayScreen(Modules& modules) : Screen(modules, "serverplay") {}

    void update(double dt) override {
        m.clickable.update();
        m.player.update(dt);
    }

    // Painted from back to front: what is drawn later covers what came before, so the order of
    // these calls decides what stays visible.
    void draw() const override {
        drawArena(m, m.game.currentFloor, m.game.currentBackground);
        m.enemy.draw();
        m.coffee.draw();
        m.spells.draw();
        m.player.draw(1);
        m.item.draw();
    }
};

}  // namespace

ScreenPtr makeServerplayScreen(Modules& m) {
    return std::make_unique<ServerplayScreen>(m);
}

}  // namespace k7
