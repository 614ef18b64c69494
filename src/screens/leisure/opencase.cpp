#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "services/clickable.hpp"
#include "world/lootbox.hpp"
#include "world/weather.hpp"

namespace k7 {
namespace {

/// The opening of a case. There is no way out until the prize has been awarded.
class OpencaseScreen : public Screen {
public:
    explicit OpencaseScreen(Modules& modules) : Screen(modules, "opencase") {
        addButton({.text = "play", .at = {980, 512}, .destination = "upgradeScreen"});
        addButton({.text = "trails", .at = {128, 512}, .destination = "trailstate"});
    }

    void update(double dt) override {
        m.lootbox.update(dt);
        m.weather.updateWeather(dt);
        // The buttons follow the pointer while hidden too, so the two that appear under it do not sound.
        m.clickable.update();
    }

    void click(Vec2 point) override {
        if (collision(point, m.lootbox.box())) m.lootbox.open();
        if (m.lootbox.isNext) m.clickable.clickableActivate(point);
    }

    void draw() const override {
        drawBackdrop(m);
        drawHeadline(m, {.bandY = 116, .bandH = 80, .titleY = 96, .subtitleY = 150}, m.lootbox.titleText,
                     m.lootbox.titleDesc);
        m.lootbox.draw();
        if (m.lootbox.isNext) m.clickable.draw();
        m.weather.drawWeather();
    }
};

}  // namespace

ScreenPtr makeOpencaseScreen(Modules& m) {
    return std::make_unique<OpencaseScreen>(m);
}

}  // namespace k7
