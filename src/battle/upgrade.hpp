#pragma once

#include "frame/modules.hpp"

namespace k7 {

/// The hub's three paid upgrades of the current character.
class Upgrade : public Module {
public:
    using Module::Module;

    /// Buys the upgrade whose plus sign lies under the point, if the money is there.
    void click(Vec2 point);
    void draw() const;

private:
    Rect plusBox(int row) const { return texture_.boxAt(1024, 80 * (row + 1)); }

    Image texture_ = m.texture("upgrade/plus");
};

}  // namespace k7
