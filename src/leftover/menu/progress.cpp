// What is kept between games, the screens that show it, and the codes typed on the credits.

#include <fmt/core.h>

#include <algorithm>

#include "leftover/cast/sprites.hpp"
#include "leftover/menu/menu.hpp"
#include "platform/platform.hpp"

namespace k7::arcade {
namespace {

/// A whole number that leaves room to count on; 0 for anything else than a number.
int countOf(const Value& value) {
    // The fraction is dropped and the range is held: -5 gives 0, 2.7 gives 2, and 1e12 gives 1e9,
    // which still fits an int.
    return static_cast<int>(std::clamp(value.number().value_or(0), 0.0, 1e9));
}

}  // namespace

// Rebuilds the player and the shop from the loaded save. A flag that is not a boolean becomes
// false, and a count that is not a number becomes 0.
void Menu::valueRewriting() {
    const Value save = data.loaded;
    for (const auto& [key, flag] : savedFlags(player)) flag = save[key].boolean().value_or(false);
    for (const auto& [key, count] : savedCounts(player)) count = countOf(save[key]);

    const auto textOf = [](const Value& record, const char* key) { return record[key].text().value_or(""); };
    for (const Value& entry : save["player_inventory"].list()) {
        const std::string tag = textOf(entry, "tag");
        // Entries without a cached picture are dropped, because items() fetches the picture with
        // at() and relies on it being there.
        if (cachedImages.contains(tag)) player.receive(tag, textOf(entry, "desc"));
    }
    // The default stock is only for a save without a table of shop items. A saved table is taken
    // as it is, so goods already bought do not come back.
    if (!save["allShopItems"].table()) refreshData();
    for (const Value& good : save["allShopItems"].list()) {
        const std::string tag = textOf(good, "tag");
        if (!cachedImages.contains(tag)) continue;
        shopItems.createNewShopItem(countOf(good["x"]), countOf(good["y"]), countOf(good["cost"]), tag,
                                    textOf(good, "desc"));
    }
}

/// The player starts out fresh already; that leaves the shop.
void Menu::refreshData() {
    shopItems.createNewShopItem(128, 118, 75, "audioBox", "0xFFFFF");
    shopItems.createNewShopItem(312, 118, 15, "shield", "tank shield");
    shopItems.createNewShopItem(224, 246, 45, "bow", "murder weapon");
}

void Menu::badges() const {
    // The names are bound by position, so they must follow the order in which badgeIcons is
    // filled.
    const auto& [lock, allItems, fountain, distressor, score30] = badgeIcons;
    drawBackground();
    graphics.draw(player.recordScore >= 30 ? score30 : lock, 64, 128);
    graphics.draw(player.progress.lvl8 ? distressor : lock, 64, 320);
    graphics.draw(player.peaceEnd ? fountain : lock, 294, 128);
    graphics.draw(player.inventory.size() == 4 ? allItems : lock, 294, 320);
}

void Menu::items() const {
    drawBackground();
    if (player.inventory.empty()) return printSign("EMPTY", 192, 256);
    printSign(fmt::format("{}/{}", player.inventory.size(), Player::inventorySize), 224, 64);
    for (const InventoryEntry& entry : player.inventory) {
        graphics.draw(cachedImages.at(entry.tag), entry.x, entry.y);
        printSign(entry.desc, entry.x + 94, entry.y + 6);
    }
}

void Menu::credits() const {
    drawBackground();
    printSign("CODE: ZQ4", 64, 128);
    printSign("MUSIC: ZQ4", 64, 192);
    printSign(player.eegg ? "MURDER: tilvex9" : "ARTWORK: ZQ4", 64, 256);
    printSign(fmt::format("RECORD: {}", player.recordScore), 64, 320);
}

// Compares the whole buffer, not its end, so one wrong character spoils the code. The buffer is
// emptied by a match or by text typed in another state.
void Menu::textinput(std::string_view text) {
    if (state != State::credits) return eastereggcode.clear();
    eastereggcode += text;
    if (eastereggcode == "sdwbasdwab") {
        data.deleteSave();
        audiolib.coin1.play();
        platform.quit();
    } else if (eastereggcode == "36259") {
        audiolib.tlv_speech.play();
        placeCollectables(true);
    } else if (eastereggcode == "tumbix") {
        player.coins += 145;
        audiolib.coin1.play();
        data.saveGame();
    } else if (eastereggcode == "grumblingoatsonthebluehill" && player.peaceEnd) {
        // The fountain music was started by the peace scene, which also sets peaceEnd. Without
        // that flag the code counts as no match.
        audiolib.fountain.stop();
        audiolib.ost_black.play();
        player.eegg = true;
    } else {
        // An unfinished code stays in the buffer for the next characters.
        return;
    }
    eastereggcode.clear();
}

}  // namespace k7::arcade
