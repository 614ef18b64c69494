/*
 * Lists the loaded mods as scrollable cards, or says that there are none. ListScreen does the
 * scrolling on the strength of rowCount, and draw paints just the rows from firstRow up to endRow.
 */
#include "extras/modloader.hpp"
#include "frame/game.hpp"
#include "frame/text.hpp"
#include "platform/strings.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "screens/listScreen.hpp"
#include "services/clickable.hpp"
#include "world/collectable.hpp"

namespace k7 {
namespace {

class ModloadScreen : public ListScreen {
public:
    explicit ModloadScreen(Modules& modules) : ListScreen(modules, "modload", "mutator") { addBackButton("mainmenu"); }

    void update(double) override {
        // Stores the new count and compares the old one with it. If 2 was stored and the loader is
        // at 3, the list jumps to the top once; on the next update both are 3 and the scroll
        // position is left alone.
        if (std::exchange(shownLoad_, m.modloader.loadCount) != m.modloader.loadCount) scrollToTop();
        m.clickable.update();
    }

    void draw() const override {
        drawBackdrop(m);
        m.clickable.draw();
        if (m.game.isModLoader) {
            m.text.drawBorderText("+" + num(rowCount()) + " mods", 64, 640);
            for (int row = firstRow(); row < endRow(); ++row) {
                const ModTab& tab = m.modloader.modTabs[row];
                drawCard(rowY(row), m.collectable.images["paper"], tab.title, tab.text);
            }
        } else {
            m.text.drawBorderTextCentered("no mods", {}, 296);
        }
        drawArrows();
    }

private:
    int rowCount() const override { return static_cast<int>(m.modloader.modTabs.size()); }

    // Starts at the present count, so opening the screen does not pass for a reload.
    int shownLoad_ = m.modloader.loadCount;
};

}  // namespace

ScreenPtr makeModloadScreen(Modules& m) {
    return std::make_unique<ModloadScreen>(m);
}

}  // namespace k7
