#pragma once

#include <vector>

#include "abilities/item/itemTypes.hpp"
#include "frame/modules.hpp"

namespace k7 {

struct CoffeeGood {
    ItemTag tag;
    Rect box;
    /// 0 for the free one.
    double cost;
};

/// The coffee pot that turns up in a fight, and the goods that it sells.
class CoffeePot : public Module {
public:
    explicit CoffeePot(Modules& modules);

    /// The start of a run.
    void init();
    /// The pot in the battle.
    void externalUpdate();
    void draw() const;
    /// A click in battle: opens the shop when it hits the pot.
    void click(Vec2 point);
    /// Its chance to turn up after a kill.
    void randomizeOccasion();
    /// It leaves the battle.
    void dismiss() { access = occasion = false; }

    /// Puts four new goods on offer; with a voucher, one of them is free.
    void generate(bool isVoucher);
    /// A click in the shop: buys the good under it, which then drops into the arena.
    void clickGoods(Vec2 point);
    /// Other goods, for a small fee.
    void roll();
    bool canAfford(const CoffeeGood& good) const;
    /// The tilt of the pot's sign and of the goods.
    double jump() const;

    const Image texture = m.texture("coffeePot");
    /// It has been summoned.
    bool occasion = false;
    /// It is shown, and can be clicked.
    bool access = false;
    std::vector<CoffeeGood> coffeeLine;

private:
    Rect box() const;

    std::string_view jumpingText_;
};

}  // namespace k7
