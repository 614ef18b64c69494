#pragma once

#include <string_view>

#include "screens/screen.hpp"

namespace k7 {

/// A screen that shows three rows of a longer list, moved by two arrows at the right and by the wheel.
class ListScreen : public Screen {
public:
    /// The arrows are the action callers NAMEFront and NAMEBottom.
    ListScreen(Modules& modules, Gamestate name, std::string_view arrowName);

    void wheel(double steps) override;

protected:
    static constexpr int rowsShown = 3;

    virtual int rowCount() const = 0;
    /// The rows on show are those from `firstRow` up to, but not including, `endRow`.
    int firstRow() const;
    int endRow() const;
    double rowY(int row) const { return 132 + 160 * (row - firstRow()); }
    void scrollToTop() { firstRow_ = 0; }

    /// The arrows and the bar between them.
    void drawArrows() const;
    /// A row made of a square with a picture, and a plate with a title and a line of text.
    void drawCard(double y, const Image& icon, std::string_view title, std::string_view text) const;

private:
    void scroll(int rows);

    int firstRow_ = 0;
};

}  // namespace k7
