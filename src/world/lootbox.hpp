#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frame/modules.hpp"
#include "platform/particles.hpp"
#include "world/hatTypes.hpp"
#include "world/trailTypes.hpp"

namespace k7 {

/// "Money", "Oil", a trail or a hat.
struct LootEntry {
    std::string_view title, desc = {};
    /// A hat has none: it draws its own icon.
    Image texture = {};
    std::optional<TrailTag> trail = {};
    std::optional<HatTag> hat = {};
};

/// The opening of a case: a shuffled line of prizes rolls by, and the one that stops at the pointer is won.
class Lootbox : public Module {
public:
    explicit Lootbox(Modules& modules);

    /// Prepares a closed case, just before the switch to its screen.
    void init();
    /// Starts the 12 seconds that end with the award. Does nothing to a case that is open.
    void open();
    void update(double dt);
    void draw() const;

    Rect box() const { return texture_.boxAt(576, y_); }

    /// From left to right.
    std::vector<LootEntry> prizeLine;
    /// The screen's headline.
    std::string titleText, titleDesc;
    /// The prize has been awarded.
    bool isNext = false;

private:
    std::vector<LootEntry> makePool();
    double entryX(std::size_t index) const;
    const LootEntry& getPrize() const;
    void announce(const LootEntry& entry);
    void showPrize();
    void award();
    void drawLine() const;

    Image texture_ = m.texture("lootbox"), texture_open = m.texture("lootbox2");
    Image oilPrize_ = m.texture("upgrade/oilPrize");
    Particles pSystem_;

    bool isOpen_ = false, isPrize_ = false;
    double y_ = 300, prizeLine_x = 0, prizeLine_y = 0;
    /// So many entries, from the left, have yet to tick.
    std::size_t unticked_ = 0;
};

}  // namespace k7
