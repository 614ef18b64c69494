/*
 * Shows the golf match kept in m.golf and turns clicks into shots. Each update advances the match,
 * and draw() reads its state afresh from golfCollector. The isJump flag switches two pictures
 * together: the ball on the ground disappears and the golfer changes.
 */
#include <string>
#include <vector>

#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "frame/meters.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "services/clickable.hpp"
#include "services/hint.hpp"
#include "world/golf.hpp"

namespace k7 {
namespace {

/// From the weakest wind to the strongest.
constexpr std::string_view wind[] = {"breezy", "gentle", "moderate", "windy", "stormy", "strong", "hard"};
// This is also the highest track number that draw() can find a flag for.
constexpr int flagCount = 15;

/// The golf course. A click anywhere is a shot.
class MinigolfScreen : public Screen {
public:
    explicit MinigolfScreen(Modules& modules) : Screen(modules, "minigolf") {
        // A winner who leaves before the celebration still gets the prize.
        addBackButton("gamemap").callback = [this] { m.golf.claimPrize(); };
        // The textures are numbered from 1 and the vector from 0, so hole 1 lands at index 0 and
        // draw() subtracts 1.
        for (int hole = 1; hole <= flagCount; ++hole) golfFlags_.push_back(m.texture("flags", std::to_string(hole)));
    }

    void update(double dt) override {
        m.golf.updateMinigolf(dt);
        m.hint.update();
        m.clickable.update();
    }

    void click(Vec2 point) override {
        // The shot is passed on before the buttons see the click, so pressing a button calls
        // shoot() as well.
        m.golf.shoot();
        m.clickable.clickableActivate(point);
    }

    void draw() const override {
        const GolfCollector& match = m.golf.golfCollector;
        const double shove = m.game.shoveTable.shoveParameter_bg;
        const Image& cart = m.game.backgrounds["pine_cart"];
        drawArena(m, "golf_tile", "pine");
        m.graphics.tile(cart, {0, 0, win_w, cart.h()}, {shove, 0});

        // The flag waits until the backdrop has stopped shoving.
        if (shove == 0) m.graphics.draw(golfFlags_[match.track - 1], match.hole.x, match.hole.y);
        if (!match.isJump) {
            // The ball turns with the distance covered: at ball_x 160 the rotation is 16. The
            // origin of 16 makes it turn about that point, and the added 16 makes up for the
            // shift.
            m.graphics.draw(m.golf.ball, match.ball_x + 16, match.tee.y + 16,
                            {.r = match.ball_x / 10, .ox = 16, .oy = 16});
        }
        // The weakest force gives index 0, "breezy". The force must not exceed minForce + 6, the
        // index of the last name.
        m.text.drawBorderText("WIND: " + std::string(wind[match.force - match.minForce]), 64, 618);
        drawMeter(m.graphics, match.energy, palette::greyGreen);
        m.clickable.draw();
        m.hint.draw();
        m.graphics.draw(match.isJump ? m.roster.picture("golfer") : m.roster.golfer2, 168, 320);
    }

private:
    std::vector<Image> golfFlags_;
};

}  // namespace

ScreenPtr makeMinigolfScreen(Modules& m) {
    return std::make_unique<MinigolfScreen>(m);
}

}  // namespace k7
