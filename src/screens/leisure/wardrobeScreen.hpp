#pragma once

#include <string_view>

#include "frame/text.hpp"
#include "screens/screen.hpp"

namespace k7 {

/// What the hats' and the trails' screens share: a grid of cells on the left, and a panel for the worn piece.
class WardrobeScreen : public Screen {
public:
    using Screen::Screen;

protected:
    static constexpr Band panel{720, 464};
    static constexpr Rect takeOffBox{720, 500, 64, 64};
    /// Where the character stands.
    static constexpr Vec2 model{890, 320};

    /// A cell at rest, by its index from 0.
    static Rect cell(std::size_t index);
    /// While the screen fades, the pictures move down by this much and the panel's texts move up.
    double slide() const;

    /// Draws a cell's frame, and gives the corner for its picture.
    Vec2 drawCell(Rect box) const;
    void drawTitle(std::string_view title) const;
    void drawCaption(std::string_view text, Color color) const;
    void drawModel() const;
    /// The take-off button, and how much of the collection is owned.
    void drawFooter(std::size_t owned, std::size_t all) const;

private:
    Image no_ = m.texture("trails/no");
};

}  // namespace k7
