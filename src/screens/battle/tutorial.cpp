/*
 * Shows one item type at a time and lets two arrows step through the list. index_ is the only
 * state of the screen: turn moves it within bounds, and draw looks up the tag, icon and texts from
 * it on each frame, so a page change needs no further refresh. Locked items appear as a silhouette
 * with question marks in place of their texts.
 */
#include "abilities/item/item.hpp"
#include "frame/text.hpp"
#include "platform/strings.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "services/audio.hpp"
#include "services/clickable.hpp"

namespace k7 {
namespace {

/// The pause menu's encyclopedia: a page for each type of item.
class TutorialScreen : public Screen {
public:
    explicit TutorialScreen(Modules& modules) : Screen(modules, "tutorial") {
        addBackButton("pausestate");
        addArrow("tutorialLeft", "back", 180, -1);
        addArrow("tutorialRight", "ahead", 970, 1);
    }

    void click(Vec2 point) override {
        m.clickable.activateCallers(point);
        m.clickable.clickableActivateAtOnce(point);
    }

    void draw() const override {
        drawPauseBackdrop(m);
        m.clickable.draw();
        m.clickable.drawActionCaller();
        m.item.drawCollectionCount();

        const ItemTag tag = ItemTag::at(index_);
        const bool isLocked = m.item.isLockedByTag(tag);
        m.graphics.fillRect({608, 256, 64, 64}, isLocked ? palette::plum : palette::cream, 4);
        // Tinting with black leaves only the outline of the icon, which hints at a locked item
        // without revealing it.
        m.graphics.draw(m.item.icons[tag], 608, 256, {.color = isLocked ? black : white});
        if (isLocked) {
            m.text.drawBorderTextCentered("???", {}, 532, {.color = palette::terracotta});
            for (const double y : {320, 352}) m.text.drawTextCentered("???", {}, y, Face::hint);
        } else {
            m.text.drawUICentered(tag->desc, {}, 532, {.color = palette::terracotta, .maxWidth = 520});
            drawLine(tag->described(), 352);
            // Rarity is stored as a fraction: 0.25 is shown as 25%.
            drawLine("rarity: " + num(tag->rarity * 100) + "%", 412);
        }
    }

private:
    void addArrow(std::string tag, std::string_view file, double x, int pages) {
        // The handler keeps this, so the caller must not be activated after the screen is gone.
        addCaller({.tag = std::move(tag),
                   .box = {x, 512},
                   .texture = m.texture("characters", file),
                   .handler = [this, pages] { turn(pages); }});
    }

    void turn(int pages) {
        // The pages do not wrap round. On page 0 a step of -1 gives -1 and is refused, without a
        // sound; the same holds past the last type.
        if (index_ + pages < 0 || index_ + pages >= std::ssize(itemTypes)) return;
        index_ += pages;
        m.audio.playSound("perc");
    }

    void drawLine(std::string_view text, double y) const {
        // The centre must be computed with the face the text is drawn in, or the line would stand
        // off the middle.
        m.text.drawProfileTextSmall(text, m.text.centerCalculatorX(text, Face::hint), y, Face::hint);
    }

    int index_ = 0;
};

}  // namespace

ScreenPtr makeTutorialScreen(Modules& m) {
    return std::make_unique<TutorialScreen>(m);
}

}  // namespace k7
