/*
 * Keeps a window of three rows over a list whose length the derived screen reports through
 * rowCount(). The arrows and the wheel both end in scroll(), which moves the window by one row or
 * refuses. Readers go through firstRow(), not the stored number, since the list can change length
 * between calls.
 */
#include "screens/listScreen.hpp"

#include <algorithm>

#include "frame/game.hpp"
#include "frame/text.hpp"
#include "services/audio.hpp"
#include "services/clickable.hpp"

namespace k7 {

ListScreen::ListScreen(Modules& modules, Gamestate name, std::string_view arrowName) : Screen(modules, name) {
    addCaller({.tag = std::string(arrowName) + "Front",
               .box = {1128, 60},
               .texture = m.texture("characters/front"),
               .handler = [this] { scroll(-1); }});
    addCaller({.tag = std::string(arrowName) + "Bottom",
               .box = {1128, 528},
               .texture = m.texture("characters/bottom"),
               .handler = [this] { scroll(1); }});
}

void ListScreen::wheel(double steps) {
    // Just the sign counts, so a fast turn moves one row like a slow one.
    scroll(steps > 0 ? -1 : 1);
}

// With 6 rows a stored 5 becomes 3, the last full window. With 2 rows the inner maximum turns -1
// into 0.
int ListScreen::firstRow() const {
    // The list may have shrunk since it was scrolled.
    return std::min(firstRow_, std::max(rowCount() - rowsShown, 0));
}

int ListScreen::endRow() const {
    return std::min(firstRow() + rowsShown, rowCount());
}

void ListScreen::scroll(int rows) {
    const int first = firstRow() + rows;
    // With 7 rows the window may start at 4 but not at 5. A list of three rows or fewer never
    // moves, and a refused move makes no sound.
    if (first < 0 || first + rowsShown > rowCount()) return;
    firstRow_ = first;
    m.audio.playSound("menu");
}

void ListScreen::drawArrows() const {
    m.graphics.fillRect({1176 + 16 * m.game.slideY, 188, 32, 332}, palette::plum);
    m.clickable.drawActionCaller();
}

void ListScreen::drawCard(double y, const Image& icon, std::string_view title, std::string_view text) const {
    m.graphics.fillRect({116, y, 129, 128}, palette::plum);
    m.graphics.fillRect({270, y, 846, 128}, palette::plum);
    m.graphics.draw(icon, 116, y);
    // The text starts at 288 and may run to 1098, inside the plate that ends at 1116.
    m.text.drawBorderText(title, 288, y + 8, {.maxWidth = 810});
    m.text.drawPlainText(text, 288, y + 64, {.font = Face::hint, .maxWidth = 810});
}

}  // namespace k7
