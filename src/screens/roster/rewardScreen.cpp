#include "frame/game.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"

namespace k7 {
namespace {

/// Announces a reward; any click leads on to the hub.
class RewardScreen : public Screen {
public:
    explicit RewardScreen(Modules& modules) : Screen(modules, "rewardScreen") {}

    void enter() override { isClickedRewardScreen = false; }
    void update(double) override { m.hint.update(); }

    void click(Vec2 point) override {
        if (!std::exchange(isClickedRewardScreen, true)) m.game.gameTimer.script(leave(point));
    }

    void draw() const override {
        drawBackdrop(m, "upgradeScreen", "flower_tile", 9);
        // The card's band reaches up to hold its title, which may name a whole new character.
        drawHeadline(m, {.bandY = 96, .bandH = 100, .titleY = 96, .subtitleY = 150}, m.game.rewardText,
                     m.game.rewardDesc);
        m.graphics.draw(m.game.rewardTexture, 576, 300);
        m.hint.draw();
    }

private:
    Script leave(Vec2 point) {
        m.hint.createHint("YEE", 45);
        m.audio.playSound("glow", 0.6);
        co_await wait(1);
        m.game.wipeCircle(point, 1.5);
        co_await wait(1);
        m.game.setState("upgradeScreen");
        m.game.gameTimer.destroy();
    }

    bool isClickedRewardScreen = false;
};

}  // namespace

ScreenPtr makeRewardScreen(Modules& m) {
    return std::make_unique<RewardScreen>(m);
}

}  // namespace k7
