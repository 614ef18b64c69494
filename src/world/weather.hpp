#pragma once

#include <vector>

#include "frame/modules.hpp"

namespace k7 {

/// A shower of small pictures, to celebrate.
class Weather : public Module {
public:
    struct Icon {
        Image texture;
        double x, y, speed;
        /// The height at which it vanishes.
        double particleEnd;
    };

    using Module::Module;

    /// Adds count + 1 icons, unless 250 are falling: money, unless another picture is given.
    void initWeather(int count, Image icon = {});
    void updateWeather(double dt);
    void drawWeather() const;

    const Image snow = m.texture("trails/pixel");
    std::vector<Icon> allWeather;
};

}  // namespace k7
