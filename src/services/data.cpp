#include "services/data.hpp"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include <cmath>

#include "abilities/item/item.hpp"
#include "battle/player/mutators.hpp"
#include "battle/player/roster.hpp"
#include "extras/console.hpp"
#include "frame/game.hpp"
#include "platform/platform.hpp"
#include "platform/strings.hpp"
#include "world/actionBox.hpp"
#include "world/collectable.hpp"
#include "world/hat.hpp"
#include "world/trail.hpp"

namespace k7 {
namespace {

constexpr std::string_view tableName = "datafile";

/// The keys that this version writes. When a save holds more than is kept, what other versions left goes first.
constexpr std::string_view ownKeys[] = {
    "isModLoader",  "unlockedItems", "allCharacters",  "totalEnemyCounter",  "mutators",
    "lang",         "firstLaunch",   "allCollectable", "boughtLocations",    "trail_title",
    "playerEquips", "hatEquips",     "currentHat",     "authorizedUsername", "playtime"};

/// Calls `visit` for each module that has keys in the save table.
void forEachOwner(Modules& m, const auto& visit) {
    visit(m.roster);
    visit(m.item);
    visit(m.trail);
    visit(m.mutators);
    visit(m.hat);
    visit(m.collectable);
    visit(m.actionBox);
}

/// The file is one character, and then the table's text in hexadecimal. The file is let go of as soon as it is
/// decoded, and running out of memory makes it as unreadable as any other.
TablePtr readSave(const SaveFolder& saves, LeftOut& leftOut) {
    try {
        std::optional<std::string> content = saves.read(Data::fileName);
        if (!content || content->empty()) return nullptr;
        const auto text = hexDecode(std::string_view(*content).substr(1));
        content.reset();
        return text ? parseTable(*text, tableName, ownKeys, &leftOut) : nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

/// One line: how much, and why.
std::string describe(const LeftOut& leftOut) {
    std::vector<std::string_view> why;
    if (leftOut.hasTooMuchText) why.push_back("too much text");
    if (leftOut.hasTooMany) why.push_back("too many entries");
    if (leftOut.isTooDeep) why.push_back("nested too deep");
    if (leftOut.hasLongKeys) why.push_back("keys too long");
    if (leftOut.isTooShared) why.push_back("too many shared tables");
    return fmt::format("Save: {} {} left out ({})", leftOut.entries, leftOut.entries == 1 ? "entry" : "entries",
                       fmt::join(why, ", "));
}

}  // namespace

void Data::loadData() {
    const SaveFolder& saves = m.platform.saves;
    saves.removeDrafts(fileName);
    if (!saves.exists(fileName)) return saveData();

    // An empty file is no start: it is what a write cut short can leave, so it is kept like any other.
    LeftOut leftOut;
    const TablePtr table = readSave(saves, leftOut);
    if (!table) return replaceUnreadableFile();
    if (leftOut.entries > 0) report(describe(leftOut));
    datafile_ = table;
    cycles_.watch(table);
    isLoaded_ = true;
    rewriteData();
}

void Data::replaceUnreadableFile() {
    const auto keptAs = m.platform.saves.moveAside(fileName);
    if (!keptAs) {
        isBlocked_ = true;
        return report(fmt::format("{} cannot be read or moved aside, so nothing will be saved", fileName));
    }
    m.platform.warn(fmt::format("{} cannot be read; it is kept as {}, and a new game begins", fileName, *keptAs));
    saveData();
    m.platform.saves.settle();
    if (m.platform.saves.exists(fileName)) m.console.pool("Save file created", palette::greyGreen);
}

void Data::rewriteData() {
    const Table& table = *datafile_;
    forEachOwner(m, [&](auto& owner) { owner.restore(table); });

    Game& game = m.game;
    game.isModLoader = table["isModLoader"].boolean().value_or(false);
    game.lang = table["lang"].text().value_or("eng");
    game.firstLaunch = table["firstLaunch"].boolean().value_or(!table["firstLaunch"].isNil());
    game.authorizedUsername = table["authorizedUsername"].text().value_or("");
    game.playtime = std::floor(std::max(table["playtime"].number().value_or(0), 0.0));
}

void Data::saveData() {
    m.platform.print("saving game...");
    Table& table = *datafile_;
    forEachOwner(m, [&](const auto& owner) { owner.save(table); });

    // A switch that the loaded file did not have stays out of it while it is off.
    const auto setSwitch = [&](std::string_view key, bool isOn) {
        if (isOn || !isLoaded_ || !table[key].isNil()) table.set(key, isOn);
    };
    setSwitch("isModLoader", m.game.isModLoader);
    setSwitch("firstLaunch", m.game.firstLaunch);
    table.set("lang", m.game.lang);
    table.set("authorizedUsername", m.game.authorizedUsername);
    table.set("playtime", m.game.playtime);

    if (isBlocked_) return report(fmt::format("not saved: an unreadable {} is in the way", fileName));
    // The disk may take long, so the frame goes on while the file is written.
    m.platform.saves.writeLater(fileName, "1" + hexEncode(serialiseTable(table, tableName)),
                                [this](const SaveFolder::Problem& problem) {
                                    if (problem) report(fmt::format("the game could not be saved: {}", *problem));
                                });
}

void Data::report(const std::string& problem) {
    m.platform.warn(problem);
    m.console.pool(problem, palette::terracotta);
}

}  // namespace k7
