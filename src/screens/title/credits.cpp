/*
 * Paints a fixed list of credits in two columns under a back button. Updates and clicks are left
 * to the base class, as nothing here changes but the slide.
 */
#include "abilities/item/item.hpp"
#include "frame/game.hpp"
#include "frame/text.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "services/clickable.hpp"

namespace k7 {
namespace {

// The texts are views, so they must outlive the list; the literals below do.
struct Credit {
    std::string_view activity, title;
    ItemTag icon;
};

constexpr Credit creditsList[] = {
    {.activity = "programming", .title = "zq4", .icon = "script"},
    {.activity = "graphics", .title = "zq4, tovik2", .icon = "blade"},
    {.activity = "qa + testing", .title = "Velisha, brakwander", .icon = "stronghold"},
    {.activity = "devops", .title = "solvek", .icon = "script"},
    {.activity = "audio + sounds", .title = "zq4, fern qu1ll", .icon = "gameboy"},
    {.activity = "animations", .title = "Velisha", .icon = "yellowKibo"},
};

class CreditsScreen : public Screen {
public:
    explicit CreditsScreen(Modules& modules) : Screen(modules, "credits") { addBackButton("mainmenu"); }

    void draw() const override {
        drawBackdrop(m);
        drawStrip(m, "mountains_sign");
        m.clickable.draw();
        for (int row = 0; const auto& [activity, title, icon] : creditsList) {
            // Even rows go left and odd ones right, two to a line: row 3 gets x = 195 + 680 = 875
            // and y = 196 + 116 = 312. Six entries thus fill three lines, and more would add lines
            // further down.
            m.text.drawUI(activity, 195 + 680 * (row % 2), 196 + 116 * (row / 2) + 16 * m.game.slideY, title,
                          m.item.icons[icon]);
            ++row;
        }
    }
};

}  // namespace

ScreenPtr makeCreditsScreen(Modules& m) {
    return std::make_unique<CreditsScreen>(m);
}

}  // namespace k7
