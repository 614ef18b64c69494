/*
 * Steps through the characters with two arrows and makes each unlocked one that is reached the
 * current character. shown_ is what the screen displays, while the roster's currentCharacter is
 * what the rest of the game uses; the two part when a locked character is on view. A particle
 * system previews the player's trail behind the picture.
 */
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "frame/text.hpp"
#include "frame/timeFormat.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "services/clickable.hpp"
#include "world/trail.hpp"
#include "world/trailBurst.hpp"

namespace k7 {
namespace {

/// The choice of the character to register with.
class InsertplayerScreen : public Screen {
public:
    explicit InsertplayerScreen(Modules& modules) : Screen(modules, "insertplayer") {
        addBackButton("toprank");
        addCaller({.tag = "insertPlayerRight",
                   .box = {704, 320},
                   .texture = m.texture("characters/ahead"),
                   .handler = [this] { move(1); }});
        addCaller(
            {.tag = "insertPlayerLeft", .box = {448, 320}, .texture = m.texture("characters/back"), .handler = [this] {
                 move(-1);
             }});
    }

    // Fetched on each entry rather than once in the constructor, so that a trail changed in the
    // meantime is picked up.
    void enter() override { pSystem.texture = m.trail.texture(); }

    void update(double dt) override {
        pSystem.update(dt);
        m.clickable.update();
    }

    void draw() const override {
        drawBackdrop(m);
        m.clickable.draw();
        pSystem.draw(m.graphics, 576, 320 + 7 * m.game.slideY);
        const bool isLocked = m.roster.isLocked(shown_);
        m.graphics.draw(m.roster.picture(shown_), 576, 320, {.color = isLocked ? black : white});
        if (!isLocked) m.text.drawBorderTextCentered(getSpeedrun(m.roster.current().speedrun), {}, 512);
        m.clickable.drawActionCaller();
    }

private:
    void move(int step) {
        // Computed as a signed number, so a step left from 0 gives -1 and is refused instead of
        // wrapping to a huge index.
        const int index = static_cast<int>(shown_.index()) + step;
        if (index < 0 || index >= static_cast<int>(CharacterName::count)) return;
        shown_ = CharacterName::at(index);
        // A locked character can be looked at but not chosen: stepping from an unlocked 0 to a
        // locked 1 shows 1 and leaves 0 current.
        if (!m.roster.isLocked(shown_)) m.roster.currentCharacter = shown_;
    }

    CharacterName shown_ = CharacterName::at(0);
    Particles pSystem{{}, trailPreview};
};

}  // namespace

ScreenPtr makeInsertplayerScreen(Modules& m) {
    return std::make_unique<InsertplayerScreen>(m);
}

}  // namespace k7
