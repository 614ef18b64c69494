/*
 * Fills a column of options for a fight, draws it and runs the callback of the option that is
 * clicked. Drawing and clicks both pass through isOpen first, so a closed menu neither shows nor
 * reacts. The callbacks change the shared player directly: one ends the pet form with the values
 * kept in bufferPlayer, and two move the damage range to and from its buffers.
 */
#include "services/ui.hpp"

#include <algorithm>

#include "battle/player/buffs.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/cards.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"

namespace k7 {

void Ui::initKickMenu() {
    removeKickMenu();
    m.player.currentPet = {.totalHealth = 10, .health = 10, .minDamage = 1, .maxDamage = 10};
    addKickMenuOption("back", [this] { leavePetForm(); });
    addKickMenuOption("kick", [this] { armWeapon(); });
    addKickMenuOption("MISS", [this] { putWeaponAway(); });
    addKickMenuOption("mp3", [this] { playRandomSong(); });
}

void Ui::addKickMenuOption(std::string text, std::function<void()> callback) {
    // The place comes from the number of options already in the list: the first starts at y 240,
    // the fourth at 240 + 96 * 3 = 528. That is why initKickMenu empties the list first.
    kickMenu.push_back({std::move(text), {448, 240.0 + 96 * kickMenu.size(), 160, 64}, std::move(callback)});
}

bool Ui::isOpen() const {
    return kickMenuVisible && m.player.canAttack && m.player.isAlive();
}

void Ui::draw() const {
    if (!isOpen()) return;
    for (const Option& option : kickMenu) {
        m.graphics.fillRect(option.box, palette::plum);
        m.text.drawBorderText(option.text, option.box.x + 8, option.box.y,
                              {.color = option.isPressed ? palette::terracotta : palette::cream});
    }
}

void Ui::collision(Vec2 point) {
    if (!isOpen()) return;
    for (Option& option : kickMenu) {
        if (!option.callback || !k7::collision(point, option.box)) continue;
        for (Option& other : kickMenu) other.isPressed = &other == &option;
        option.callback();
    }
}

bool Ui::isEquipedItem(CollectableTag tag) const {
    return std::ranges::count(m.roster.current().inventory, tag, &HeldCollectable::tag) > 0;
}

void Ui::leavePetForm() {
    Player& player = m.player;
    // The flag is read and cleared in one step, so a second click finds it false and copies
    // nothing.
    if (!std::exchange(player.isPet, false)) return;
    player.texture = m.roster.picture(m.roster.currentCharacter);
    player.totalHealth = player.bufferPlayer.totalHealth;
    player.health = player.bufferPlayer.health;
    player.minDamage = player.bufferPlayer.minDamage;
    player.maxDamage = player.bufferPlayer.maxDamage;
}

void Ui::armWeapon() {
    Player& player = m.player;
    if (m.buffs.isContainBuffByTag("dizziness")) {
        say("Dizzy", -24);
        m.audio.playSound("swing");
    } else if (player.minDamageBuffer != 0 && player.maxDamageBuffer != 0) {
        player.minDamage = player.minDamageBuffer;
        player.maxDamage = player.maxDamageBuffer;
        say("Armed", -24);
        m.audio.playSoundRandom("armed1", "armed2");
    }
}

void Ui::putWeaponAway() {
    Player& player = m.player;
    // The range is kept only while both buffers are 0. A second click would otherwise store the 0
    // to 0 set below, and armWeapon would have nothing to bring back.
    if (player.minDamageBuffer == 0 && player.maxDamageBuffer == 0) {
        player.minDamageBuffer = player.minDamage;
        player.maxDamageBuffer = player.maxDamage;
    }
    player.minDamage = player.maxDamage = 0;
    say("No weapon", -64);
    m.audio.playSound("swing");
}

void Ui::playRandomSong() {
    if (m.cards.musicFact.isTweening) return;
    m.audio.init();
    m.cards.showMusicFact();
}

void Ui::say(std::string text, double dx) {
    m.hint.createHint(std::move(text), 60, at({m.player.x + dx, m.player.y}, palette::greyGreen));
}

}  // namespace k7
