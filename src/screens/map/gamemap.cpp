/*
 * Ties the map's modules into one screen: each update runs them in a fixed order, and each draw
 * paints the world through the camera and then the controls and texts over it. Held presses steer
 * through MapControls, while single clicks go first to those controls and then, if the map has no
 * focus, to the screen's buttons.
 */
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "platform/platform.hpp"
#include "screens/allActions.hpp"
#include "screens/map/mapControls.hpp"
#include "services/audio.hpp"
#include "services/clickable.hpp"
#include "services/hint.hpp"
#include "world/actionBox.hpp"
#include "world/collectable.hpp"
#include "world/explorer.hpp"
#include "world/npc.hpp"
#include "world/worldMap.hpp"

namespace k7 {
namespace {

/// The exploration map, through the camera that follows the avatar.
class GamemapScreen : public Screen {
public:
    explicit GamemapScreen(Modules& modules) : Screen(modules, "gamemap") {
        addBackButton("upgradeScreen").callback = [this] {
            // Only the way back to the upgrade screen does this; the handler that opens the
            // inventory leaves the timer and the sounds alone.
            m.collectable.collectableTimer.leave();
            m.audio.stopAll();
        };
        addCaller({.tag = "inventory", .box = {964, 15, 266, 64}, .text = "inventory", .handler = [this] {
                       m.game.setState("inventory");
                       m.audio.playSound("perc");
                   }});
    }

    void enter() override { m.roster.selectUnlocked(); }

    void update(double dt) override {
        m.actionBox.update(dt);
        m.clickable.update();
        m.npc.update(dt);
        m.map.exploreWorld.update(dt);
        m.hint.gamemapUpdate(m.explorer.explorerY);
        m.explorer.playerColliderUpdate(dt);
        // A held pointer replaces the keys even when it rests on no control. Once it is up, the
        // controls return to full size and the keys take over.
        if (m.platform.input.isMouseDown()) {
            controls.updateControls();
        } else {
            controls.release();
            m.explorer.faceKeys();
        }
        m.collectable.collectableTimer.update(dt);
        // The camera comes last, so it works from what this step has already moved.
        m.map.updateCamera(dt);
    }

    void click(Vec2 point) override {
        controls.updateControlsClick(point);
        // The focus is read after the controls have acted, so a press that sets one also keeps
        // this click from the buttons.
        if (m.map.focus() == WorldMap::Focus::none) Screen::click(point);
    }

    void draw() const override {
        // The swirl and the glide after a teleport see past the painted cells.
        m.graphics.fillRect(wholeCanvas, palette::plum);
        // Between attach and detach, drawing is in the map's coordinates. Whatever should stay
        // fixed on the canvas belongs after the detach.
        m.map.camera.attach(m.graphics);
        drawWorld();
        m.map.camera.detach(m.graphics);

        if (!m.map.isFreeCam()) controls.drawControls();
        m.clickable.drawActionCaller();
        m.clickable.draw();
        m.actionBox.draw();
        m.game.dialogManager.draw(m.graphics);
        m.map.drawBanner();
    }

private:
    // The order of calls is the depth: the ground, then the people and things, then the avatar,
    // then the layers that may cover it.
    void drawWorld() const {
        const TileMap& tiles = m.map.exploreMap;
        tiles.drawLayer(m.graphics, "layer1");
        if (m.map.isMapDebug) m.map.exploreWorld.draw(m.graphics);
        m.npc.draw();
        m.collectable.draw();
        m.explorer.drawExplorer();
        tiles.drawLayer(m.graphics, "hint");
        if (m.actionBox.isHideLayer()) tiles.drawLayer(m.graphics, "hide");
        m.hint.draw();

        // The debug outlines come last, so that no layer covers them.
        if (!m.map.isMapDebug) return;
        m.collectable.crates.drawDebug();
        for (const MapObject& zone : tiles.objects("actionBox")) m.graphics.strokeRect(zone.box, white, 0, 2);
    }

    MapControls controls{m};
};

}  // namespace

ScreenPtr makeGamemapScreen(Modules& m) {
    return std::make_unique<GamemapScreen>(m);
}

}  // namespace k7
