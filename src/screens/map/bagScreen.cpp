/*
 * Handles the selection in the current character's bag, which is stored as an index into the live
 * inventory.
 */
#include "screens/map/bagScreen.hpp"

#include "platform/graphics.hpp"
#include "services/audio.hpp"
#include "world/collectable.hpp"

namespace k7 {

// Only filled cells are tested. A click that misses them returns nothing but leaves the earlier
// selection standing.
std::optional<std::size_t> BagScreen::selectAt(Vec2 point) {
    for (std::size_t i = 0; i < bag().size(); ++i) {
        if (!collision(point, inventoryCell(i))) continue;
        m.audio.playSound("perc", 0.5);
        return clickItemBuffer_ = i;
    }
    return std::nullopt;
}

// Needs a selection, since the index is dereferenced unchecked.
HeldCollectable BagScreen::removeSelected() {
    const HeldCollectable entry = bag()[*clickItemBuffer_];
    bag().erase(bag().begin() + *clickItemBuffer_);
    // After the erase the old index would mean the next entry, or none.
    clickItemBuffer_.reset();
    return entry;
}

void BagScreen::drawCells(double frameWidth) const {
    for (std::size_t i = 0; i < inventorySize; ++i) {
        const Rect cell = inventoryCell(i);
        if (i < bag().size()) m.graphics.draw(m.collectable.images[bag()[i].tag], cell.x, cell.y);
        m.graphics.strokeRect(cell, black, 4, frameWidth);
    }
}

}  // namespace k7
