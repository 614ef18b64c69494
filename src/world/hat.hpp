#pragma once

#include "battle/player/characterTypes.hpp"
#include "frame/modules.hpp"
#include "platform/graphics.hpp"

namespace k7 {

class Table;

/// The hats: which are owned, and which one is worn.
class Hat : public Module {
public:
    explicit Hat(Modules& modules);

    /// The worn hat on a character whose picture is drawn with this place and look; nothing if it wears no hats.
    void draw(CharacterName wearer, double x, double y, const Look& look = {}) const;

    void save(Table& datafile) const;
    void restore(const Table& datafile);
};

}  // namespace k7
