/*
 * Lets the player scroll through the characters, five at a time, and pick one. first_ is the index
 * of the leftmost character shown and selects who is painted and who can be clicked, while
 * scrolled_ is the offset in pixels that slides towards spacing * first_. A click on an unlocked
 * character makes it current and leads to upgradeScreen; a locked one answers with a hint and
 * changes nothing else.
 */
#include <fmt/core.h>

#include "abilities/item/item.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "frame/text.hpp"
#include "platform/platform.hpp"
#include "platform/strings.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "services/audio.hpp"
#include "services/bio.hpp"
#include "services/clickable.hpp"
#include "services/hint.hpp"
#include "world/hat.hpp"

namespace k7 {
namespace {

/// The carousel of characters.
class ChselectScreen : public Screen {
public:
    explicit ChselectScreen(Modules& modules) : Screen(modules, "chselect") {
        addBackButton("mainmenu");
        addIcon("characterRight", {1000, 100}, "ahead", [this] { scroll(1); });
        addIcon("characterLeft", {150, 100}, "back", [this] { scroll(-1); });
        // The sound stops only if screenChange() agrees to the switch, so a refused click leaves
        // the music playing.
        addIcon("trailIcon", {1111, 512}, "trailIcon", [this] {
            if (m.game.screenChange("trailstate")) m.audio.stopAll();
        });
        addIcon("hat", {983, 512}, "haticon", [this] { m.game.screenChange("hatstate"); });
    }

    void update(double) override {
        m.clickable.update();
        m.hint.staticUpdate();
    }

    void click(Vec2 point) override {
        // The indices stay within the list because scroll() refuses a step that would move the
        // window past either end.
        for (int i = first_; i < first_ + shown; ++i) {
            if (m.game.canChangeScreen() && collision(point, box(i))) pick(CharacterName::at(i));
        }
        Screen::click(point);
    }

    // Only the direction counts: a turn of 3 still moves the carousel by one place.
    void wheel(double steps) override { scroll(steps > 0 ? 1 : -1); }

    void draw() const override {
        drawBackdrop(m, "upgradeScreen", "flower_tile", 9);
        m.clickable.drawActionCaller();
        m.clickable.draw();
        for (int i = first_; i < first_ + shown; ++i) drawSkin(CharacterName::at(i), box(i));
        m.text.drawUICentered(m.bio.locale("choose a character"), {}, 128, {.maxWidth = 584});
        m.hint.draw();
    }

private:
    static constexpr int shown = 5;
    static constexpr double spacing = 200;

    void addIcon(std::string tag, Vec2 at, std::string_view file, std::function<void()> handler) {
        addCaller({.tag = std::move(tag),
                   .box = {at.x, at.y},
                   .texture = m.texture("characters", file),
                   .handler = std::move(handler)});
    }

    // With scrolled_ at 200, index 2 stands at 150 + 400 - 200 = 350. At rest the leftmost
    // character is at 150 and the fifth ends at 1078.
    Rect box(int index) const { return {150 + spacing * index - scrolled_, 296, 128, 128}; }

    void scroll(int step) {
        const int first = first_ + step;
        if (first < 0 || first + shown > std::ssize(characterTypes) || !m.game.canChangeScreen()) return;
        first_ = first;
        // The target is absolute, so a step taken while the last slide still runs ends at the
        // right place: for first 3 it is 600, wherever scrolled_ is now.
        m.game.flux.to(0.4, {{scrolled_, spacing * first}});
        m.audio.playSound("menu");
    }

    void pick(CharacterName name) {
        if (m.roster.isLocked(name)) {
            if (m.game.alphaGame == 1) m.audio.playSound("perc");
            // Older hints go first, or repeated clicks would pile up texts at the same height.
            m.hint.removeAll();
            m.hint.createHint(howToUnlock(name), 50, {.y = 540});
            return;
        }
        m.platform.print(name.view());
        m.audio.playSound("start");
        m.roster.currentCharacter = name;
        // The player's texture is held apart from the roster's current character, so both have to
        // change together here.
        m.player.texture = m.roster.picture(name);
        m.game.screenChange("upgradeScreen");
    }

    std::string howToUnlock(CharacterName name) const {
        if (name == "alien observer") return fmt::format("reach {}/111 score", num(m.roster.totalEnemyCounter));
        if (name == "architector") return "Complete the game";
        if (name == "calendula")
            return fmt::format("UNLOCKED {}/{} items", m.item.unlockedItems.size(), ItemTag::count);
        if (name == "golfer") return "for the rich only";
        return name == "kibo" ? "unavailable..." : "?????";
    }

    // The origin of 64, 64 is the middle of a 128 picture, so it tilts about its own centre and
    // fills its box when slideY is 0. A locked character is tinted black, which leaves a
    // silhouette, and gets no hat. The hat shares the picture's look and so tilts with it.
    void drawSkin(CharacterName name, Rect box) const {
        const bool isLocked = m.roster.isLocked(name);
        const double drop = 10 * m.game.slideY;
        const Look look{.r = m.game.slideY / 11, .ox = 64, .oy = 64, .color = isLocked ? black : white};
        m.graphics.draw(m.roster.picture(name), box.x + 64, box.y + 64 + drop, look);
        if (!isLocked) m.hat.draw(name, box.x + 64, box.y + 64 + drop, look);
        if (m.roster.getLegend(name).finish) {
            m.graphics.draw(m.roster.finishBadge, box.x + 48, box.y + box.h + 32 + drop,
                            {.sx = 0.5, .sy = 0.5, .ox = 32, .oy = 32});
        }
    }

    int first_ = 0;
    double scrolled_ = 0;
};

}  // namespace

ScreenPtr makeChselectScreen(Modules& m) {
    return std::make_unique<ChselectScreen>(m);
}

}  // namespace k7
