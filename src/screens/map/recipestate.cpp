/*
 * Shows the recipes as rows of three pictures, two ingredients and their product, with a side
 * panel for the picture and title of the last one clicked. Clicking and painting both walk the
 * rows from firstRow() to endRow() and take their boxes from pictures(), so a picture is hit where
 * it is drawn. A click stores the tag in selectedItem, and the next draw reads it for the panel.
 */
#include <array>

#include "frame/game.hpp"
#include "frame/text.hpp"
#include "platform/strings.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "screens/listScreen.hpp"
#include "services/audio.hpp"
#include "services/clickable.hpp"
#include "world/collectable.hpp"
#include "world/recipes.hpp"

namespace k7 {
namespace {

/// The recipe book. A click on a picture shows its title.
class RecipestateScreen : public ListScreen {
public:
    explicit RecipestateScreen(Modules& modules) : ListScreen(modules, "recipestate", "recipes") {
        addBackButton("gamemap");
    }

    void click(Vec2 point) override {
        m.clickable.clickableActivate(point);
        for (int row = firstRow(); row < endRow(); ++row) {
            for (const auto& [tag, box] : pictures(row)) {
                if (!collision(point, box)) continue;
                selectedItem = tag;
                m.audio.playSound("perc");
            }
        }
        m.clickable.activateCallers(point);
    }

    void draw() const override {
        drawBackdrop(m);
        for (int row = firstRow(); row < endRow(); ++row) drawRow(row);

        m.graphics.strokeRect({912, 256, 128, 128}, black, 2, 5);
        m.graphics.draw(m.collectable.images[selectedItem], 912, 256);
        // The title has the room between the rows and the arrows' bar.
        m.text.drawTextCenteredHelperWithBg(selectedItem->title, {344, win_w}, 404, {.maxWidth = 344}, palette::plum);

        m.text.drawBorderText(num(endRow() / rowsShown) + "/" + num(rowCount() / rowsShown), 15, 642);
        m.clickable.draw();
        drawArrows();
    }

private:
    struct Picture {
        CollectableTag tag;
        Rect box;
    };

    int rowCount() const override { return std::size(allRecipes); }

    // The left edges are 256 apart and a picture is 128 wide, which leaves gaps from 244 to 372
    // and from 500 to 628 for the "+" and "=" of drawRow(). The last picture ends at 756, inside
    // the frame that runs from 116 to 780.
    std::array<Picture, 3> pictures(int row) const {
        const auto& [item1, item2, product] = allRecipes[row];
        const double y = rowY(row);
        return {{{item1, {116, y, 128, 128}}, {item2, {372, y, 128, 128}}, {product, {628, y, 128, 128}}}};
    }

    void drawRow(int row) const {
        const double y = rowY(row);
        m.graphics.strokeRect({116, y, 664, 128}, black, 4, 5);
        for (const auto& [tag, box] : pictures(row)) m.graphics.draw(m.collectable.images[tag], box.x, box.y);
        m.text.drawBorderText("+", 292, y + 32);
        m.text.drawBorderText("=", 548, y + 32);
    }

    // Needs a valid tag from the start, because the panel is painted before anything has been
    // clicked.
    CollectableTag selectedItem = "mineral";
};

}  // namespace

ScreenPtr makeRecipestateScreen(Modules& m) {
    return std::make_unique<RecipestateScreen>(m);
}

}  // namespace k7
