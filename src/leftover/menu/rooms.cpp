// The shop, the bonus room and the secret room.

#include <algorithm>

#include "leftover/cast/sprites.hpp"
#include "leftover/menu/menu.hpp"
#include "platform/platform.hpp"
#include "platform/strings.hpp"

namespace k7::arcade {

void Menu::enterShop() {
    chronoTimer.destroy();
    // The player still stands in the doorway from the last visit.
    player.collider.setVelocity({0, -350});
}

// The player's rectangle follows the body right after the physics step, so doors and goods are
// tested against this frame's position.
void Menu::updateShop(double dt) {
    world.update(dt);
    player.follow(player.collider);
    player.updateWf(dt);
    for (const MapObject& door : Map.objects("shopDoors")) {
        if (collision(player, door.box)) state = State::map;
    }
    // The predicate buys as well as answers, and runs while the list is being erased from, so it
    // must not add or remove shop items itself. Each good is checked against the coins left by the
    // one before.
    std::erase_if(shopItems.allShopItems, [this](const ShopItem& good) { return tryToBuy(good); });
}

// The exact price is enough: 75 coins buy a good that costs 75 and leave 0.
bool Menu::tryToBuy(const ShopItem& good) {
    if (!collision(player, good) || player.coins < good.cost) return false;
    player.coins -= good.cost;
    player.receive(good.tag, good.desc);
    audiolib.newitem.play();
    if (good.tag == "audioBox") audiolib.ost1.play();
    return true;
}

void Menu::level4() const {
    Map.drawLayer(graphics, "level4");
    shopItems.draw(graphics);
    player.drawWf(graphics);
    graphics.draw(coin.texture, 64, 392);
    printSign(num(player.coins), 118, 392);
}

void Menu::enterBonusRoom() {
    for (const double x : {48, 192, 336}) lootbox.createNewLootbox(x, 128, false);
}

// The map returns only when the lootbox reports that it is over, and the save then includes the
// reward.
void Menu::updateBonusRoom(double dt) {
    lootbox.update(dt);
    if (!lootbox.isOver()) return;
    state = State::map;
    data.saveGame();
}

void Menu::bonusRoomKeys(std::string_view key) {
    if (lootbox.attempts <= 0) return;
    // A reference, so the steps below move the lootbox's own selection.
    std::size_t& selected = lootbox.selected_lootbox_index;
    // Adding on the left avoids size() - 1, which would wrap around for an empty list. The test
    // for > 0 below guards the other end in the same way.
    if (key == "d" && selected + 1 < lootbox.allLootboxes.size()) {
        ++selected;
        audiolib.right_sound.play();
    } else if (key == "a" && selected > 0) {
        --selected;
        audiolib.left_sound.play();
    } else if (key == "return") {
        lootbox.allLootboxes[selected].isOpen = true;
        --lootbox.attempts;
        audiolib.coin1.play();
        player.receive(lootbox.gift.tag, lootbox.gift.desc);
        // This flag is what lets enterLocation open the secret room.
        if (lootbox.gift.tag == "key") player.doorKey = true;
    }
}

void Menu::level7() const {
    drawBackground();
    printSign("your reward", 116, 48);
    lootbox.draw(graphics);
}

// With true only the black objects are placed, with false all the others.
void Menu::placeCollectables(bool blackOnes) {
    for (const MapObject& object : Map.objects("collectable")) {
        const std::string tag = object.text("tag");
        if ((tag == "black") == blackOnes) collectable.createItem(object.box.x, object.box.y, tag);
    }
}

void Menu::enterSecretRoom() {
    // The collectables are tested before the rectangle follows the body, so it must not be left where a fight ended.
    player.follow(player.secretCollider);
}

void Menu::updateSecretRoom(double dt) {
    secretWorld.update(dt);
    dialogManager.update(dt);
    player.updateWfSecret(dt);
    playerCollectedCollectable();
    player.follow(player.secretCollider);

    constexpr double half = sizeOfScreen / 2;
    // Keeps the view inside the map: with half at 256 and a map 1000 wide, x = 100 gives 256 and x
    // = 900 gives 744.
    cam.position = {std::min(std::max(player.x, half), Map.size().x - half),
                    std::min(std::max(player.y, half), Map.size().y - half)};
}

void Menu::secretRoomKeys(std::string_view key) {
    // The warning shows only while warn is 0; raising it keeps further presses from repeating the
    // text.
    if (key == "escape" && player.warn == 0) {
        collectable.isVisibleDialog = true;
        ++player.warn;
        showFor(3, {.text = "There is nowhere to go.", .title = "spectator"});
    }
    completeLine(key);
}

void Menu::playerCollectedCollectable() {
    // touch() runs during the erasure, so it must leave this list alone. An item with an unknown
    // tag is still taken, with no further effect.
    std::erase_if(collectable.allCollectable, [this](const CollectableItem& item) {
        if (!collision(player, item)) return false;
        collectable.isVisibleDialog = true;
        touch(item.tag);
        audiolib.coin1.play();
        return true;
    });
}

void Menu::touch(std::string_view tag) {
    if (tag == "vinyl") {
        audiolib.ost3_vinyl.play();
        // Cancels the closing job of an earlier dialogue, which would otherwise cut this one
        // short.
        chronoTimer.destroy();
        showFor(4, {.text = "???", .title = "vinyl", .image = collectable.vinyl_texture});
    } else if (tag == "note") {
        chronoTimer.destroy();
        showFor(4, {.text = "Someone has killed all my bats. The rest of us must hide.",
                    .title = "note",
                    .image = collectable.note_texture});
    } else if (tag == "black") {
        player.scr = true;
        endProgramAfter(1);
    } else if (tag == "white") {
        dialogManager.show({.text = "All that is left now is to run away.", .title = "spectator"});
        endProgramAfter(5);
    } else if (tag == "easteregg") {
        showFor(4, {.text = "Haha! No, this is not an easter egg.", .title = "zq4", .image = collectable.egg_texture});
    }
}

// The job closes whatever dialogue is open when it fires, not necessarily this one.
void Menu::showFor(double seconds, Dialog dialog) {
    dialogManager.show(std::move(dialog));
    chronoTimer.after(seconds, [this] { dialogManager.close(); });
}

// Pending closing jobs are dropped so that the last text stays up. The exit runs on its own timer,
// since touching another item may clear chronoTimer.
void Menu::endProgramAfter(double seconds) {
    chronoTimer.destroy();
    exitTimer.after(seconds, [this] {
        dialogManager.close();
        data.deleteSave();
        platform.quit();
    });
}

void Menu::secret() const {
    cam.attach(graphics);
    Map.drawLayer(graphics, "secret");
    collectable.draw(graphics);
    player.drawWf(graphics);
    cam.detach(graphics);
    // Drawn after the camera is detached, so the picture stays fixed to the screen instead of
    // moving with the room.
    if (player.scr) graphics.draw(scr_texture, 0, 0);
}

}  // namespace k7::arcade
