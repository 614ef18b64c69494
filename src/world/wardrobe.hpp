#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace k7 {

/// What the player has won of one kind of cosmetic, and the one piece of it that is worn.
template <class Tag>
struct Wardrobe {
    bool hasEquip(Tag tag) const { return std::ranges::find(playerEquips, tag) != playerEquips.end(); }
    /// Adds a prize, unless it is owned already.
    void equip(Tag tag) {
        if (!hasEquip(tag)) playerEquips.push_back(tag);
    }
    /// Empty while nothing is worn.
    std::string_view title() const { return worn ? worn->view() : ""; }

    /// In the order in which they were won.
    std::vector<Tag> playerEquips;
    std::optional<Tag> worn;
};

}  // namespace k7
