#pragma once

#include "battle/player/characterTypes.hpp"
#include "frame/modules.hpp"
#include "platform/graphics.hpp"
#include "world/hatTypes.hpp"
#include "world/wardrobe.hpp"

namespace k7 {

class Table;

/// The hats: which are owned, and which one is worn.
class Hat : public Module, public Wardrobe<HatTag> {
public:
    explicit Hat(Modules& modules);

    /// The worn hat on a character whose picture is drawn with this place and look; nothing if it wears no hats.
    void draw(CharacterName wearer, double x, double y, const Look& look = {}) const;
    /// Any hat at half size, in the cell of 64 by 64 with that corner.
    void drawIcon(HatTag hat, Vec2 corner, Color color) const;

    void save(Table& datafile) const;
    void restore(const Table& datafile);

private:
    ByName<HatTag, Image> textures_;
};

}  // namespace k7
