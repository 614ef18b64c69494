#pragma once

#include <string_view>

#include "frame/modules.hpp"

namespace k7 {

class Table;

/// The trails: which are owned, and which one follows the avatar.
class Trail : public Module {
public:
    explicit Trail(Modules& modules);

    /// The chosen trail's title and picture; empty for none.
    std::string_view title() const;
    Image texture() const;
    /// The picture of the trail with a title from outside; a placeholder for an unknown one.
    Image getTextureByTitle(std::string_view title) const;

    void save(Table& datafile) const;
    void restore(const Table& datafile);
};

}  // namespace k7
