/*
 * Lets the player choose a language by its flag. box() places the flags for both clicking and
 * painting. The choice is kept in m.game.lang alone, so the next draw already translates the
 * heading and moves the pointer to the new flag.
 */
#include "frame/text.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "screens/title/optionsScreen.hpp"
#include "services/audio.hpp"
#include "services/bio.hpp"
#include "services/data.hpp"

namespace k7 {
namespace {

class LangselectScreen : public OptionsScreen {
public:
    explicit LangselectScreen(Modules& modules) : OptionsScreen(modules, "langselect") {}

    void click(Vec2 point) override {
        clickBack(point);
        for (const Language language : Language::all()) {
            if (!collision(point, box(language))) continue;
            m.game.lang = language.str();
            m.audio.playSound(language == "fr" ? SoundName("fr") : SoundName("case"));
            // Saved at once, so the choice holds even if the game is closed from here.
            m.data.saveData();
        }
    }

    void draw() const override {
        drawBackdrop(m);
        m.text.drawUICentered(m.bio.locale("select language"), {}, 128);
        m.text.drawBorderTextCentered(m.game.lang, {}, 512, {.color = palette::terracotta});
        m.clickable.draw();
        for (const Language language : Language::all()) {
            const auto [x, y] = box(language).corner();
            m.graphics.draw(m.bio.flags[language], x, y);
            if (language.view() == m.game.lang) m.graphics.draw(m.game.movePointer, x + 32, y + 128);
        }
    }

private:
    // The size is the flag's own, but the step is fixed at 128: index 2 starts at 384. A wider
    // flag would overlap its neighbour.
    Rect box(Language language) const { return m.bio.flags[language].boxAt(128 + 128 * language.index(), 256); }
};

}  // namespace

ScreenPtr makeLangselectScreen(Modules& m) {
    return std::make_unique<LangselectScreen>(m);
}

}  // namespace k7
