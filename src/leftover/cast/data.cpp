/*
 * Keeps the arcade game's progress in one file, as a serialised table. `loadGame` leaves the
 * parsed table in `loaded`, and `saveGame` builds the whole text from the live player and shop and
 * compares it with `onDisk_`, the text last read or written. `loadGame` must run first: before it,
 * `onDisk_` is empty and writing is allowed, so a save would replace a file that nobody has read.
 */
#include "leftover/cast/data.hpp"

#include <fmt/core.h>

#include "leftover/cast/goods.hpp"
#include "leftover/cast/player.hpp"
#include "platform/platform.hpp"

namespace k7::arcade {
namespace {

constexpr std::string_view fileName = "gnatSave.lua", tableName = "gnatSave";

}  // namespace

// The references lead into the live player, so one list serves for reading and for setting the
// flags, and must not outlive the player. The keys are part of the file's format: renaming one
// loses its value in existing saves.
std::vector<std::pair<const char*, bool&>> savedFlags(Player& player) {
    Progress& done = player.progress;
    return {{"player_progress_lvl1", done.lvl1},
            {"player_progress_lvl2", done.lvl2},
            {"player_progress_lvl3", done.lvl3},
            {"player_progress_lvl4", done.lvl4},
            {"player_progress_lvl5", done.lvl5},
            {"player_progress_lvl6", done.lvl6},
            {"player_progress_lvl7", done.lvl7},
            {"player_progress_lvl8", done.lvl8},
            {"player_bow", player.bow},
            {"player_shield", player.shield},
            {"player_audioBox", player.audioBox},
            {"player_doorKey", player.doorKey},
            {"p", player.peaceEnd}};
}

std::vector<std::pair<const char*, int&>> savedCounts(Player& player) {
    return {{"player_recordScore", player.recordScore},
            {"player_coins", player.coins},
            {"alternativeCounter", player.alternativeCounter}};
}

void Data::loadGame() {
    const SaveFolder& saves = platform_.saves;
    if (!saves.exists(fileName)) return;
    onDisk_ = saves.read(fileName).value_or("");
    loaded = parseTable(onDisk_, tableName);
    cycles_.watch(loaded);
    if (loaded) return;
    const auto aside = saves.moveAside(fileName);
    // Writing stays allowed only if the unreadable file is out of the way; otherwise the next save
    // would destroy it.
    mayWrite_ = aside.has_value();
    platform_.warn(aside ? fmt::format("{} cannot be read and was moved to {}", fileName, *aside)
                         : fmt::format("{} can be neither read nor moved, so nothing will be saved", fileName));
}

std::string Data::content() const {
    const TablePtr inventory = Table::make(), goods = Table::make();
    for (const InventoryEntry& entry : player_.inventory) {
        inventory->append(Table::make({{"tag", entry.tag}, {"desc", entry.desc}}));
    }
    for (const ShopItem& good : shopItems_.allShopItems) {
        goods->append(
            Table::make({{"x", good.x}, {"y", good.y}, {"cost", good.cost}, {"tag", good.tag}, {"desc", good.desc}}));
    }
    const TablePtr save = Table::make({{"player_inventory", inventory}, {"allShopItems", goods}});
    for (const auto& [key, flag] : savedFlags(player_)) save->set(key, flag);
    for (const auto& [key, count] : savedCounts(player_)) save->set(key, count);
    return serialiseTable(*save, tableName);
}

void Data::saveGame() {
    std::string text = content();
    if (!mayWrite_ || text == onDisk_) return;
    const auto failure = platform_.saves.write(fileName, text);
    if (failure && !hasWarned_) platform_.warn(fmt::format("cannot write {}: {}", fileName, *failure));
    // Warns once for a run of failures, not on every frame; a successful write arms the warning
    // again.
    hasWarned_ = failure.has_value();
    // After a failure `onDisk_` keeps the old text, so the next call sees a difference and tries
    // again.
    if (!failure) onDisk_ = std::move(text);
}

void Data::deleteSave() {
    platform_.saves.remove(fileName);
    // The program is about to end, and a key pressed in its last frame must not bring the save back.
    mayWrite_ = false;
}

}  // namespace k7::arcade
