/*
 * Shows the item types in a grid and explains the one clicked. cell() turns an item's index into
 * its box for the hit test, the icons and the selection frame alike, so they agree on the layout.
 * select() remembers the item and replaces the hints: a found item gets its description, a locked
 * one question marks.
 */
#include "abilities/item/item.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "services/audio.hpp"
#include "services/bio.hpp"
#include "services/clickable.hpp"
#include "services/hint.hpp"

namespace k7 {
namespace {

// Fills rows of 14 from the left: index 15 is column 1 of row 1, so its corner is at 84 + 80 = 164
// and 164 + 92 = 256.
constexpr Rect cell(ItemTag tag) {
    constexpr std::size_t columns = 14;
    return {84.0 + 80 * (tag.index() % columns), 164.0 + 92 * (tag.index() / columns), 64, 64};
}

/// The collection: every type of item, and what those found so far do.
class SecretsScreen : public Screen {
public:
    explicit SecretsScreen(Modules& modules) : Screen(modules, "secrets") { addBackButton("mainmenu"); }

    void update(double) override {
        m.hint.staticUpdate();
        m.clickable.update();
    }

    void click(Vec2 point) override {
        m.clickable.clickableActivate(point);
        for (const ItemTag tag : ItemTag::all()) {
            if (collision(point, cell(tag))) select(tag);
        }
    }

    void draw() const override {
        drawBackdrop(m);
        m.item.drawCollectionCount();
        m.clickable.draw();
        // Moves icons and selection frame together, so the frame stays on its item while the
        // screen slides. The pop below keeps the hints out of the shift.
        m.graphics.push(0, 7 * m.game.slideY);
        for (const ItemTag tag : ItemTag::all()) {
            const Rect box = cell(tag);
            m.graphics.fillRect(box, palette::cream, 4);
            m.graphics.draw(m.item.icons[tag], box.x, box.y, {.color = m.item.isLockedByTag(tag) ? black : white});
        }
        if (selector_) m.graphics.strokeRect(cell(*selector_), black, 5, 4);
        m.graphics.pop();
        m.hint.draw();
    }

private:
    void select(ItemTag tag) {
        selector_ = tag;
        m.hint.removeAll();
        if (m.item.isLockedByTag(tag)) {
            m.audio.playSound("type");
            return m.hint.createHint("???", 100, {.y = 540});
        }
        // The rarity is a fraction: 0.25 is shown as 25 before the percent sign.
        m.hint.createHint(m.bio.locale(tag->desc) + " | " + num(tag->rarity * 100) + "%", 1000,
                          {.y = 540, .color = palette::terracotta});
        m.hint.createHintPlainText(tag->described(), 1000, {.y = 604, .font = Face::hint});
        m.audio.playSound("menu");
    }

    // Empty until the first click, and then no frame is drawn. Locked items are framed as well.
    std::optional<ItemTag> selector_;
};

}  // namespace

ScreenPtr makeSecretsScreen(Modules& m) {
    return std::make_unique<SecretsScreen>(m);
}

}  // namespace k7
