// The state table and the main menu.

#include "leftover/menu/menu.hpp"

#include <algorithm>
#include <optional>

#include "leftover/cast/sprites.hpp"
#include "platform/platform.hpp"

namespace k7::arcade {
namespace {

struct Entry {
    std::string_view text;
    /// Nothing ends the program.
    std::optional<State> leadsTo;
};

constexpr std::array<Entry, 5> allbuttons{
    {{"PLAY", State::map}, {"BADGES", State::badges}, {"ITEMS", State::items}, {"INFO", State::credits}, {"EXIT", {}}}};
constexpr double shadowOffsetY = 6;

// The entries are 64 apart: the first at 128, the fifth at 384. The cursor uses the same heights.
double entryY(std::size_t entry) {
    return 128 + 64 * static_cast<double>(entry);
}

}  // namespace

Menu::Menu(Platform& host, DialogBox& dialogBox, std::uint64_t seed)
    : platform(host),
      graphics(host.graphics),
      dialogManager(dialogBox),
      random(seed),
      game_font(graphics.newFont("assets/fonts/teenytinypixls.ttf", 35)),
      audiolib(host.mixer),
      player(graphics, host.input, sword, arrow, world, secretWorld),
      Map(graphics, host.assetRoot, "assets/map/map.lua"),
      background_tile(loadPicture(graphics, "tile")),
      clearSign(loadPicture(graphics, "clear")),
      gameoverSign(loadPicture(graphics, "game_over")),
      dialogue_texture(loadPicture(graphics, "badges/dialogue44")),
      scr_texture(loadPicture(graphics, "vamp/wtf")),
      tiledMapTexture(loadPicture(graphics, "tileset")),
      gate_texture(loadPicture(graphics, "arcade/gate")),
      badgeIcons{loadPicture(graphics, "badges/lockbadge"), loadPicture(graphics, "badges/itemsComplete"),
                 loadPicture(graphics, "badges/fountain"), loadPicture(graphics, "badges/distressor"),
                 loadPicture(graphics, "badges/30score")},
      mapCollisionMap(startingGrid) {
    // Each world gets its own walls, since the player has one body in each.
    for (const MapObject& wall : Map.objects("Walls")) world.newStatic(wall.box);
    for (const MapObject& wall : Map.objects("secretWalls")) secretWorld.newStatic(wall.box);
    placeCollectables(false);
    // Comes after the walls and collectables are in place; whether a save was found then decides
    // between the stored values and fresh ones.
    data.loadGame();
    data.loaded ? valueRewriting() : refreshData();
}

// Each state has one row with its drawing, its update and its keys. The last two may be null for a
// screen that stands still or takes no keys, but drawing is called unchecked and must be given.
const Menu::Action& Menu::action() const {
    static constexpr Action allActions[] = {
        {State::menu, &Menu::drawMainMenu, nullptr, &Menu::menuKeys},
        {State::map, &Menu::play, &Menu::updateOverworld, &Menu::overworldKeys},
        {State::peaceMap, &Menu::peaceMap, &Menu::updateOverworld, &Menu::overworldKeys},
        {State::badges, &Menu::badges, nullptr, &Menu::escapeToMenu},
        {State::items, &Menu::items, nullptr, &Menu::escapeToMenu},
        {State::credits, &Menu::credits, nullptr, &Menu::escapeToMenu},
        {State::level1, &Menu::drawFight, &Menu::updateFight, &Menu::attackKeys},
        {State::level2, &Menu::drawFight, &Menu::updateFight, &Menu::attackKeys},
        {State::level3, &Menu::level3, &Menu::updateDialogueScene, &Menu::completeLine},
        {State::level4, &Menu::level4, &Menu::updateShop, &Menu::escapeToMenu},
        {State::level5, &Menu::drawFight, &Menu::updateFight, &Menu::attackKeys},
        {State::level6, &Menu::drawFight, &Menu::updateFight, &Menu::attackKeys},
        {State::level7, &Menu::level7, &Menu::updateBonusRoom, &Menu::bonusRoomKeys},
        {State::level8, &Menu::level8, &Menu::updateBossFight, &Menu::attackKeys},
        {State::roguelike, &Menu::roguelike, &Menu::updateRoguelike, &Menu::attackKeys},
        {State::secret, &Menu::secret, &Menu::updateSecretRoom, &Menu::secretRoomKeys},
        {State::peace, &Menu::peace, &Menu::updatePeaceScene},
    };
    // A new state needs a row above, or this would dereference the end.
    return *std::ranges::find(allActions, state, &Action::state);
}

void Menu::update(double dt) {
    if (player.alternativeCounter >= peaceSteps) isPeaceGrid = true;
    // Counts frames, not seconds, and starts again from 0 whenever isLocation is off.
    timePrint = isLocation ? timePrint + 1 : 0;
    // Runs on below 0, which does no harm, as draw() asks only whether it is positive.
    damageBlink -= dt;
    // Timers run before the branch is looked up, because their jobs may change the state. After a
    // return to the map, the fight's update is thus not run once more.
    chronoTimer.update(dt);
    exitTimer.update(dt);
    applyWallRules();
    if (const auto branch = action().update) (this->*branch)(dt);
    // The state is read again, since the branch just run may have led to the map.
    if (state == State::map) settleOverworld();
}

void Menu::draw() const {
    // The colour holds for everything drawn until pop(), so a hit tints the whole picture red.
    graphics.push(0, 0, {.color = damageBlink > 0 ? Color{1, 0, 0} : white});
    (this->*action().draw)();
    graphics.pop();
}

void Menu::keypressed(std::string_view key) {
    // Works in every state, and before the state's own keys.
    if (key == "p") data.saveGame();
    if (const auto branch = action().keypressed) (this->*branch)(key);
}

void Menu::menuKeys(std::string_view key) {
    // The cursor stops at both ends instead of wrapping round. Adding 1 to the index, not
    // subtracting it from the size, also holds for an empty list.
    if ((key == "down" || key == "s") && index + 1 < allbuttons.size()) {
        ++index;
        audiolib.down_sound.play();
    } else if ((key == "up" || key == "w") && index > 0) {
        --index;
        // Only EXIT has no state to lead to, so it falls through to the branch that quits.
        audiolib.up_sound.play();
    } else if (key == "return" && allbuttons[index].leadsTo) {
        state = *allbuttons[index].leadsTo;
    } else if (key == "return") {
        platform.quit();
    }
}

void Menu::escapeToMenu(std::string_view key) {
    if (key == "escape") state = State::menu;
}

void Menu::drawMainMenu() const {
    drawBackground();
    for (std::size_t entry = 0; entry < allbuttons.size(); ++entry) {
        // All entries start at x 192, so they line up on the left and are not centred one by one.
        printRaised(graphics, game_font, allbuttons[entry].text, sizeOfScreen / 2 - 64, entryY(entry), shadowOffsetY,
                    {0, 0.1, 0.11});
    }
    printSign(">>", 64, entryY(index));
}

void Menu::drawBackground() const {
    graphics.tile(background_tile, {0, 0, sizeOfScreen, sizeOfScreen}, {0, 0});
}

void Menu::printSign(std::string_view text, double x, double y) const {
    printRaised(graphics, game_font, text, x, y, shadowOffsetY);
}

}  // namespace k7::arcade
