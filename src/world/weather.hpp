#pragma once

#include "frame/modules.hpp"

namespace k7 {

/// A shower of small pictures, to celebrate.
class Weather : public Module {
public:
    explicit Weather(Modules& modules);

    /// Adds count + 1 icons, unless 250 are falling: money, unless another picture is given.
    void initWeather(int count, Image icon = {});
    void updateWeather(double dt);
    void drawWeather() const;

    const Image snow = m.texture("trails/pixel");
};

}  // namespace k7
