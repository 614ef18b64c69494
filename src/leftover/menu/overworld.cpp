/*
 * Walks the player over a grid of tiles and turns the tile underfoot into the scene it leads to.
 * Steps are tested against the grid in force, whose gate cells change between wall and floor with
 * the progress flags. A single table of places is looked up by the player's cell, and the caption,
 * the drawing and the return key all go through that lookup, so they agree on what is open.
 * Positions are kept in pixels and divided down to grid indices. The wall rules have to be applied
 * again after progress changes, or the gates keep their old state.
 */
#include <algorithm>

#include "leftover/cast/sprites.hpp"
#include "leftover/menu/menu.hpp"
#include "platform/strings.hpp"

namespace k7::arcade {

// clang-format off
const Grid startingGrid{{
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 0, 0, 0, 0, 0, 0, 1, 1},
    {1, 1, 0, 1, 0, 1, 0, 1, 1},
    {1, 1, 1, 0, 1, 0, 0, 1, 1},
    {1, 0, 0, 0, 0, 0, 0, 1, 1},
    {1, 0, 1, 1, 1, 1, 1, 1, 1},
    {1, 0, 0, 0, 0, 0, 0, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
}};

namespace {

// Replaces the gated grid while isPeaceGrid is set. Gates are written only into mapCollisionMap,
// so progress cannot shut a cell here.
constexpr Grid mapPeaceMap{{
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
    {1, 0, 0, 0, 0, 0, 0, 1, 1},
    {1, 0, 0, 0, 0, 0, 0, 1, 1},
    {1, 0, 0, 1, 1, 0, 0, 1, 1},
    {1, 0, 0, 1, 1, 0, 0, 1, 1},
    {1, 0, 0, 0, 0, 0, 0, 1, 1},
    {1, 0, 0, 0, 0, 0, 0, 1, 1},
    {1, 1, 1, 1, 1, 1, 1, 1, 1},
}};
// clang-format on

/// A cell by its top left corner, in pixels.
struct Cell {
    int x, y;
    bool operator==(const Cell&) const = default;
};

// Shared by the wall rule, the step counter and the table of places, which must all mean the same
// cell.
constexpr Cell peaceCell{64, 64};

struct Gate {
    Cell cell;
    bool Progress::*opensWith;
};

// Each gate lies next to the fight that opens it: {256, 64} is the cell to the right of level 1 at
// {192, 64}.
constexpr Gate gates[] = {{{256, 64}, &Progress::lvl1},
                          {{384, 128}, &Progress::lvl2},
                          {{64, 320}, &Progress::lvl5},
                          {{128, 384}, &Progress::lvl6},
                          {{320, 384}, &Progress::lvl8}};

/// The corners of the location icons in the tileset.
namespace mapIcons {
constexpr Vec2 rglk{192, 0}, lvl1{128, 128}, lvl2{64, 64}, dlg{64, 128}, shop{192, 128}, boss{192, 192}, chst{64, 192},
    scrt{128, 64};
}

// Rows come from y and columns from x, so y is the first index. With 64-pixel tiles, {256, 64} is
// row 1, column 4. The result is a reference, which lets applyWallRules write through it.
auto& cellOf(auto& grid, Cell cell) {
    return grid[cell.y / Player::tileSize][cell.x / Player::tileSize];
}

}  // namespace

struct Menu::Location {
    Cell cell;
    State state;
    /// What follows the change of state on entering.
    void (Menu::*start)();
    /// Null for a place that is never done.
    bool Progress::*done;
    std::string_view caption;
    Vec2 icon;
    /// On the lowest path the band would hide the player.
    bool hasBandOnTop = false;
};

// Returns a pointer into a static table, so it stays valid after the call, or null where there is
// nothing to enter.
const Menu::Location* Menu::location() const {
    static constexpr Location locations[] = {
        {{192, 64}, State::level1, &Menu::startFight, &Progress::lvl1, "level 1", mapIcons::lvl1},
        {peaceCell, State::peace, &Menu::startPeaceScene, nullptr, "wanna leave?", mapIcons::lvl1},
        {{384, 64}, State::level2, &Menu::startFight, &Progress::lvl2, "level 2", mapIcons::lvl2},
        {{384, 256}, State::level3, &Menu::startDialogueScene, &Progress::lvl3, "...", mapIcons::dlg},
        {{192, 192}, State::level4, &Menu::enterShop, &Progress::lvl4, "trade", mapIcons::shop},
        {{64, 256}, State::level5, &Menu::startFight, &Progress::lvl5, "level 3", mapIcons::lvl2},
        {{64, 384}, State::level6, &Menu::startFight, &Progress::lvl6, "level 4", mapIcons::lvl1, true},
        {{384, 384}, State::level7, &Menu::enterBonusRoom, &Progress::lvl7, "bonus", mapIcons::chst, true},
        {{256, 384}, State::level8, &Menu::startBossFight, &Progress::lvl8, "distressor", mapIcons::boss, true},
        {{128, 128}, State::roguelike, &Menu::startRoguelike, nullptr, "record: ", mapIcons::rglk},
        {{256, 128}, State::secret, &Menu::enterSecretRoom, nullptr, "???", mapIcons::scrt},
    };
    const Location* place = std::ranges::find(locations, Cell{player.grid_x, player.grid_y}, &Location::cell);
    if (place == std::end(locations)) return nullptr;
    // The peace place depends only on alternativeEnding. The others are closed on the peace grid
    // and once their flag is set; a null flag keeps a place open for repeated visits.
    const bool isOpen = place->state == State::peace ? player.alternativeEnding
                                                     : !isPeaceGrid && !(place->done && player.progress.*place->done);
    return isOpen ? place : nullptr;
}

std::string Menu::caption(const Location& place) const {
    if (place.state == State::secret && !player.doorKey) return "key required";
    return std::string(place.caption) + (place.state == State::roguelike ? num(player.recordScore) : "");
}

// Gates are written both ways, so a flag that has gone back to false shuts its gate again. The
// peace cell is only ever shut here, never reopened.
void Menu::applyWallRules() {
    for (const Gate& gate : gates) cellOf(mapCollisionMap, gate.cell) = player.progress.*gate.opensWith ? 0 : 1;
    // Only a player who has never harmed a bat may walk the path of peace.
    if (player.progress.lvl1 || player.recordScore > 0) cellOf(mapCollisionMap, peaceCell) = 1;
}

const Grid& Menu::currentMap() const {
    return isPeaceGrid ? mapPeaceMap : mapCollisionMap;
}

// Takes the step in cells, while the player's position is in pixels. There is no bounds check: the
// ring of walls around both grids keeps a single step from an open cell inside the array.
bool Menu::testMap(int dx, int dy, const Grid& grid) const {
    return cellOf(grid, {player.grid_x + dx * Player::tileSize, player.grid_y + dy * Player::tileSize}) != 1;
}

void Menu::updateOverworld(double dt) {
    player.update(dt);
}

/// Ends every frame on the main overworld. The fights count on it to drop the jobs that they pile up.
void Menu::settleOverworld() {
    chronoTimer.destroy();
    audiolib.ost2.stop();
    if (isPeaceGrid) {
        state = State::peaceMap;
    } else {
        isLocation = location() != nullptr;
    }
}

void Menu::overworldKeys(std::string_view key) {
    struct Step {
        std::string_view key;
        int dx, dy;
        Effect Audiolib::*sound;
    };
    static constexpr Step steps[] = {{"w", 0, -1, &Audiolib::up_sound},
                                     {"s", 0, 1, &Audiolib::down_sound},
                                     {"a", -1, 0, &Audiolib::left_sound},
                                     {"d", 1, 0, &Audiolib::right_sound}};
    for (const Step& step : steps) {
        if (key != step.key || !testMap(step.dx, step.dy, currentMap())) continue;
        player.grid_x += step.dx * Player::tileSize;
        player.grid_y += step.dy * Player::tileSize;
        (audiolib.*step.sound).play();
        // Only a step to the left onto the peace cell counts, and only until alternativeEnding is
        // set. The position has already been moved, so this compares the cell just reached.
        const bool isPeaceStep = step.dx < 0 && Cell{player.grid_x, player.grid_y} == peaceCell;
        if (isPeaceStep && !player.alternativeEnding) ++player.alternativeCounter;
    }
    if (key == "return") enterLocation();
    escapeToMenu(key);
}

// The place is looked up afresh instead of relying on isLocation, which is only brought up to date
// when a frame is settled.
void Menu::enterLocation() {
    if (isLocation && isPeaceGrid) audiolib.return_sound.play();
    const Location* place = location();
    if (!place || (place->state == State::secret && !player.doorKey)) return;
    // The state changes first, so the start method already runs in the new state.
    state = place->state;
    (this->*place->start)();
}

void Menu::play() const {
    Map.draw(graphics);
    // Reads the grid rather than the progress flags, so a gate is drawn exactly where the player
    // is blocked.
    const auto drawIfShut = [this](Cell cell) {
        if (cellOf(mapCollisionMap, cell) == 1) graphics.draw(gate_texture, cell.x, cell.y);
    };
    for (const Gate& gate : gates) drawIfShut(gate.cell);
    drawIfShut(peaceCell);
    player.draw(graphics);
    if (const Location* place = location()) drawLocationInfo(*place);
}

void Menu::peaceMap() const {
    Map.drawLayer(graphics, "peaceMap");
    player.draw(graphics);
}

void Menu::drawLocationInfo(const Location& place) const {
    // The band is 128 high and its contents start about 30 below its upper edge: 32 for a band at
    // 0, 412 for one at 384.
    const double y = place.hasBandOnTop ? 32 : 412;
    graphics.fillRect({0, place.hasBandOnTop ? 0.0 : 384.0, sizeOfScreen, 128}, black);
    graphics.draw(tiledMapTexture, {place.icon.x, place.icon.y, 64, 64}, 32, y);
    // Only the first timePrint characters show. Cutting by UTF-8 character keeps a multi-byte one
    // from being split.
    graphics.print(game_font, utf8Prefix(caption(place), timePrint), 128, y);
}

}  // namespace k7::arcade
