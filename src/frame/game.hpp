#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "frame/gamestate.hpp"
#include "frame/modules.hpp"
#include "frame/palette.hpp"
#include "frame/scenery.hpp"
#include "platform/dialogBox.hpp"
#include "platform/timer.hpp"
#include "platform/tween.hpp"

namespace k7 {

/// What the frame needs of the layers above it.
class GameHost {
public:
    /// `gamestate` has just changed.
    virtual void screenEntered() = 0;
    /// A faded switch has arrived.
    virtual void screenChanged() = 0;
    /// A left click by the game itself, at a canvas point.
    virtual void simulateClick(Vec2 point) = 0;

protected:
    ~GameHost() = default;
};

/// The state that all modules share, and the switching of screens.
class Game : public Module {
public:
    static constexpr std::string_view version = "v. 1.1 release";

    Game(Modules& modules, GameHost& host, std::uint64_t seed);

    /// Switches at once.
    void setState(Gamestate state);
    /// Fades out, switches and runs `callback`. Refused, with false, while a fade or any other tween of the default
    /// group runs.
    bool screenChange(Gamestate tag, std::function<void()> callback = {});
    bool canChangeScreen() const { return flux.empty() && !isFadingOut_; }
    /// No fade runs, and none is about to.
    bool isFullyShown() const { return alphaGame == 1 && !isFadingOut_; }
    /// Starts the fade-in when the picture is hidden. `then` runs when it has ended.
    void fadeInIfHidden(std::function<void()> then);
    /// Fades and slides the picture out, whatever else is moving. The next frame after `then` fades back in.
    void fadeOut(double seconds, std::function<void()> then = {}, double slide = 35);
    void fadeOutInPlace(double seconds, std::function<void()> then) { fadeOut(seconds, std::move(then), 0); }
    void simulateClick(Vec2 point) { host_.simulateClick(point); }

    /// Scrolls the floor and the backdrop on by a screen, and then puts them back.
    void shove(double seconds = 3, std::function<void()> then = {});
    /// Grows the wipe circle over the screen and shrinks it again, each in the given time.
    void wipeCircle(Vec2 centre, double seconds, Ease shrinking = Ease::quadout);
    void setRewardScreen(std::string text, Image texture, std::string desc = {});

    bool isDesktop() const;
    /// The bobbing of figures, in pixels.
    double wobble() const;

    const std::uint64_t seed;
    std::string lang = "eng";
    bool firstLaunch = true;
    std::string authorizedUsername;
    double playtime = 0;

    Gamestate gamestate = "mainmenu", previousGamestate = "intro";
    /// The fade, from 0 (hidden) to 1, and the slide that goes with it, from 35 to 0.
    double alphaGame = 0, slideY = 0;
    /// The item panel is open, and play stands still.
    bool pause = false;

    bool isGreenMode = false;
    bool isConsoleUnlock = true;
    /// The run timer is shown.
    bool speedrun = false;
    bool isModLoader = false, isModOnly = false;

    /// A turn or a spell is playing, so no other may start.
    bool timeHold = false;
    /// A spell was cast, so the next reward owes the buffs a tick.
    bool isSpell = false;
    /// The last enemy has fallen.
    bool endOfGame = false;
    /// The seconds of the current run.
    double speedrunCounter = 0;
    /// A gift waits on the hub.
    bool isBonus = false;

    TileName currentFloor = "gftile";
    BackgroundName currentBackground = "container", currentLocation = "container";
    /// For outlines that must show on the current floor.
    Color colorInverse = palette::plum;
    double slideBg_x = 0;
    struct {
        double shoveParameter_bg = 0, shoveParameter_tiles = 0;
    } shoveTable;
    struct {
        Vec2 centre{win_w / 2, win_h / 2};
        double r = 0;
    } circ;

    const ByName<TileName, Image> bgTiles;
    const ByName<BackgroundName, Image> backgrounds;
    const Image movePointer = m.texture("controls/pointer");

    std::string rewardText = "reward screen", rewardDesc = "desc";
    Image rewardTexture = m.texture("characters/predator");

    DialogBox dialogManager;

    /// The default group: fades, lunges, scrolls and the glide of hints.
    TweenGroup flux;
    /// These move on every screen but the pause menu, unless the game is paused. A timer or group that moves only
    /// with one module or screen belongs to that module or screen.
    TweenGroup uiFluxGroup, caseFluxGroup, playerDeathGroup;
    Timer gameTimer, extraTimer, deathTimer, wwTimer, orbTimer, broTimer, modEnemyTimer, speedrunTimer;
    /// Always moves.
    Timer playtimeTimer;

private:
    GameHost& host_;
    /// From the start of a fade-out until its fade-in begins. The game starts hidden.
    bool isFadingOut_ = true;
};

}  // namespace k7
