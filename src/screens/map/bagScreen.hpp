#pragma once

#include <optional>
#include <vector>

#include "battle/player/roster.hpp"
#include "screens/screen.hpp"

namespace k7 {

/// A screen that shows the current character's bag, in which a click selects an entry.
class BagScreen : public Screen {
public:
    using Screen::Screen;

    void enter() override { clickItemBuffer_.reset(); }

protected:
    std::vector<HeldCollectable>& bag() const { return m.roster.current().inventory; }
    /// Selects the entry under the point, and gives its index.
    std::optional<std::size_t> selectAt(Vec2 point);
    bool hasSelection() const { return clickItemBuffer_.has_value(); }
    /// Takes the selected entry out of the bag; the others close up.
    HeldCollectable removeSelected();
    /// The entries and all six cells, with frames of that width.
    void drawCells(double frameWidth) const;

private:
    std::optional<std::size_t> clickItemBuffer_;
};

}  // namespace k7
