/*
 * Builds the map's on-screen buttons as a table in which each row has a test for when it applies
 * and either a press or a direction. Drawing, clicking and steering all walk that one table.
 * Presses act once per click, while directions are read anew on each update for as long as the
 * pointer is held. The carried thing itself lives in the explorer, not here.
 */
#include "screens/map/mapControls.hpp"

#include <utility>

#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "platform/platform.hpp"
#include "services/audio.hpp"
#include "world/actionBox.hpp"
#include "world/collectable.hpp"
#include "world/explorer.hpp"
#include "world/lootbox.hpp"
#include "world/worldMap.hpp"

namespace k7 {

MapControls::MapControls(Modules& modules) : Module(modules) {
    // Only a finger gets direction buttons; with any other pointer the avatar is steered by the
    // keys.
    if (m.platform.pointer == Pointer::finger) addDirections();
    addHands();
}

void MapControls::add(ControlButton button) {
    // The tag names the picture, so "up" loads controls/button_up. The texture also gives box()
    // its size, so it must be set before any click is tested.
    button.texture = m.texture("controls/button_" + std::string(button.tag));
    controlButtons_.push_back(std::move(button));
}

void MapControls::addDirections() {
    const auto isNoDialogue = [this] { return !m.game.dialogManager.isOpen(); };
    add({.tag = "up", .at = {64, 400}, .applies = isNoDialogue, .direction = {0, -1}});
    add({.tag = "down", .at = {64, 500}, .applies = isNoDialogue, .direction = {0, 1}});
    add({.tag = "left", .at = {1000, 450}, .applies = isNoDialogue, .direction = {-1, 0}});
    add({.tag = "right", .at = {1100, 450}, .applies = isNoDialogue, .direction = {1, 0}});
}

void MapControls::addHands() {
    add({.tag = "action",
         .at = {1036, 200},
         .applies = [this] { return m.explorer.isMove && m.actionBox.zoneUnderAvatar(); },
         .press = [this] { m.actionBox.act(); }});
    add({.tag = "carry",
         .at = {1100, 550},
         .applies = [this] { return m.explorer.carryTag.has_value(); },
         .press = [this] { drop(); }});
    add({.tag = "inv",
         .at = {1000, 550},
         .applies = [this] { return m.explorer.carryTag && !m.roster.current().isBagFull(); },
         .press = [this] { stow(); }});
    add({.tag = "takeItem",
         .at = {1000, 350},
         .applies = [this] { return m.collectable.collectableTakeId().has_value(); },
         .press = [this] { m.collectable.take(*m.collectable.collectableTakeId()); }});
    add({.tag = "prize",
         .at = {900, 450},
         .applies = [this] { return m.explorer.isCarryByTag("box"); },
         .press = [this] { openPrize(); }});
    add({.tag = "food",
         .at = {900, 550},
         .applies = [this] { return m.explorer.carryTag && (*m.explorer.carryTag)->food; },
         .press = [this] { eat(); }});
    add({.tag = "crate",
         .at = {1100, 350},
         .applies = [this] { return m.collectable.crates.canLift(); },
         .press = [this] { m.collectable.crates.lift(); }});
}

// Needs something in the hands. Crates go back to their own store, anything else becomes a
// collectable at the drop point.
void MapControls::drop() {
    if (m.explorer.isCarryByTag("crate")) return m.collectable.crates.createCrate(m.explorer.dropPoint());
    m.collectable.createCollectable(*m.explorer.carryTag, m.explorer.dropPoint());
}

void MapControls::stow() {
    // The hands are emptied before pick() runs. The tag must be present, which the button's test
    // ensures.
    m.collectable.pick(*std::exchange(m.explorer.carryTag, std::nullopt));
}

void MapControls::openPrize() {
    // A refused switch must not cost the box.
    if (!m.game.screenChange("opencase")) return;
    m.explorer.removeCarry();
    m.audio.stopAll();
    m.audio.playSound("glow", 0.9);
    m.lootbox.init();
}

void MapControls::eat() {
    m.explorer.removeCarry();
    m.audio.playSound("food", 0.4);
}

void MapControls::drawControls() const {
    if (m.map.focus() == WorldMap::Focus::antenna) return;
    for (const ControlButton& button : controlButtons_) {
        // The action button is drawn at full size even while pressed.
        const double scale = button.tag == "action" ? 1 : button.scale;
        if (button.applies()) m.graphics.draw(button.texture, button.at.x, button.at.y, {.sx = scale, .sy = scale});
    }
}

void MapControls::updateControlsClick(Vec2 point) {
    for (const ControlButton& button : controlButtons_) {
        // The loop does not stop at the first hit. The test runs right before the press, so it
        // sees what an earlier press in the same click has changed.
        if (m.explorer.isMove && button.press && collision(point, button.box()) && button.applies()) button.press();
    }
}

void MapControls::updateControls() {
    Vec2 direction;
    for (ControlButton& button : controlButtons_) {
        // The box ignores the scale, so a shrunken button keeps its full area and does not flicker
        // at the edge.
        if (!m.explorer.isMove || !collision(m.pointer(), button.box())) continue;
        direction = button.direction;
        button.scale = 0.95;
        m.explorer.passiveAnim = false;
    }
    // Moving up or down keeps the last side, so the carried thing's direction changes only with a
    // sideways move.
    if (direction.x != 0) m.explorer.directionCarryX = static_cast<int>(direction.x);
    m.explorer.steer(direction);
}

// updateControls() only shrinks buttons, so they stay small until this runs.
void MapControls::release() {
    for (ControlButton& button : controlButtons_) button.scale = 1;
}

}  // namespace k7
