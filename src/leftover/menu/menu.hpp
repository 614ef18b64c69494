#pragma once

#include <array>
#include <string>
#include <string_view>

#include "leftover/cast/audiolib.hpp"
#include "leftover/cast/data.hpp"
#include "leftover/cast/foes.hpp"
#include "leftover/cast/goods.hpp"
#include "leftover/cast/player.hpp"
#include "leftover/cast/spoils.hpp"
#include "platform/camera.hpp"
#include "platform/dialogBox.hpp"
#include "platform/tileMap.hpp"
#include "platform/timer.hpp"

namespace k7::arcade {

// clang-format off
enum class State {
    menu, map, peaceMap, badges, items, credits,
    level1, level2, level5, level6,  // The four fights.
    level3,                          // The dialogue scene.
    level4,                          // The shop.
    level7,                          // The bonus room.
    level8,                          // The boss fight.
    roguelike, secret, peace,
};
// clang-format on

/// Rows of cells; 1 is a wall.
using Grid = std::array<std::array<int, 9>, 8>;

/// The arcade game's rules: its states, and what leads from one to the next. Whatever moves by itself is in `cast/`.
class Menu {
    // What the cast is built from comes first.
    Platform& platform;
    Graphics& graphics;
    DialogBox& dialogManager;
    Random random;
    Font game_font;
    PhysicsWorld world, secretWorld;
    PictureCache cachedImages = loadItemPictures(graphics);

public:
    Menu(Platform& host, DialogBox& dialogBox, std::uint64_t seed);

    void update(double dt);
    void draw() const;
    void keypressed(std::string_view key);
    void textinput(std::string_view text);

    State state = State::menu;

    Audiolib audiolib;
    Sword sword{graphics};
    Arrow arrow{graphics};
    Player player;
    Vamp vamp{graphics, random, player};
    Boss1 boss1{graphics};
    Bossbullet bossbullet{graphics, boss1, player};
    Coin coin{graphics};
    Splash splash{graphics};
    ShopItems shopItems{cachedImages, game_font};
    Lootbox lootbox{graphics, cachedImages, player.progress};
    Collectable collectable{graphics};
    Data data{platform, player, shopItems};

private:
    /// What a state does; any part may be missing.
    struct Action {
        State state;
        void (Menu::*draw)() const;
        void (Menu::*update)(double dt) = nullptr;
        void (Menu::*keypressed)(std::string_view key) = nullptr;
    };
    struct Location;
    struct Fight;

    // menu.cpp
    const Action& action() const;
    void menuKeys(std::string_view key);
    void escapeToMenu(std::string_view key);
    void drawMainMenu() const;
    void drawBackground() const;
    void printSign(std::string_view text, double x, double y) const;

    // overworld.cpp
    void applyWallRules();
    const Grid& currentMap() const;
    bool testMap(int dx, int dy, const Grid& grid) const;
    /// The one on the player's cell, if its condition holds.
    const Location* location() const;
    std::string caption(const Location& place) const;
    void updateOverworld(double dt);
    void settleOverworld();
    void overworldKeys(std::string_view key);
    void enterLocation();
    void play() const;
    void peaceMap() const;
    void drawLocationInfo(const Location& place) const;

    // scenes.cpp
    void startDialogueScene();
    void startPeaceScene();
    Script dialogueScene();
    Script peaceScene();
    void updateDialogueScene(double dt);
    void updatePeaceScene(double dt);
    void completeLine(std::string_view key);
    void level3() const;
    void peace() const;

    // fights.cpp
    const Fight& fight() const;
    void readyPlayer();
    void startFight();
    void startBossFight();
    void startRoguelike();
    void updateFight(double dt);
    void updateBossFight(double dt);
    void updateRoguelike(double dt);
    void attackKeys(std::string_view key);
    void gameover();
    void clearSoundTrigger();
    void returnToMapSoon();
    void drawFight() const;
    void level8() const;
    void roguelike() const;
    void drawUI() const;

    // hits.cpp
    void hitsWithVamps();
    void hitsWithBosses();
    void fell(const Bat& bat);
    /// Whether that was the kick's last hit.
    bool wearOut(Kick& kick);
    void kicksCollisionWithEnemies();
    void kicksCollisionWithBossBullets();
    void arrowsCollisionWithVamps();
    void arrowsCollisionWithBoss();
    void arrowsCollisionWithBossbullets();
    void playerCollectedCoins();
    /// Whether the object has hurt the player and is spent.
    bool damagePlayer(const Rect& object);
    void playerDamagedByBullets();

    // rooms.cpp
    void enterShop();
    void updateShop(double dt);
    bool tryToBuy(const ShopItem& good);
    void level4() const;
    void enterBonusRoom();
    void updateBonusRoom(double dt);
    void bonusRoomKeys(std::string_view key);
    void level7() const;
    void placeCollectables(bool blackOnes);
    void enterSecretRoom();
    void updateSecretRoom(double dt);
    void secretRoomKeys(std::string_view key);
    void playerCollectedCollectable();
    void touch(std::string_view tag);
    void showFor(double seconds, Dialog dialog);
    void endProgramAfter(double seconds);
    void secret() const;

    // progress.cpp
    void valueRewriting();
    void refreshData();
    void badges() const;
    void items() const;
    void credits() const;

    TileMap Map;
    Camera cam;
    Timer chronoTimer;
    /// The way out of the secret room has a timer of its own, which nothing cancels.
    Timer exitTimer;
    Image background_tile, clearSign, gameoverSign, dialogue_texture, scr_texture, tiledMapTexture, gate_texture;
    std::array<Image, 5> badgeIcons;

    /// The selected entry of the main menu, from 0.
    std::size_t index = 0;
    Grid mapCollisionMap;
    bool isPeaceGrid = false;
    /// A caption shows, and this many of its characters.
    bool isLocation = false;
    std::size_t timePrint = 0;
    /// The clear sound is still due.
    bool clearTrigger = false;
    /// The seconds for which the picture stays red after a hit.
    double damageBlink = 0;
    std::string eastereggcode;
};

extern const Grid startingGrid;

}  // namespace k7::arcade
