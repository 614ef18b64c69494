#pragma once

#include <vector>

#include "frame/modules.hpp"

namespace k7 {

struct CoffeeBean {
    double x, y, speed;
};

/// The coffee minigame.
class CoffeeStand : public Module {
public:
    explicit CoffeeStand(Modules& modules);

    /// A new game.
    void initCoffee();

    std::vector<CoffeeBean> allBeans;
};

}  // namespace k7
