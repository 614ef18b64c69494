/*
 * Lets small pictures fall from above the screen, each at its own speed and down to its own
 * height, where the next update removes it.
 */
#include "world/weather.hpp"

#include "abilities/item/item.hpp"
#include "frame/palette.hpp"
#include "platform/graphics.hpp"
#include "platform/random.hpp"

namespace k7 {

void Weather::initWeather(int count, Image icon) {
    // The limit is tested once, before the loop, so a call can pass it: 249 icons and a count of
    // 50 make 300.
    if (allWeather.size() >= 250) return;
    if (!icon) icon = m.item.icons["freeRobux"];
    for (int i = 0; i <= count; ++i) {
        allWeather.push_back({.texture = icon,
                              .x = m.random(1, win_w),
                              .y = m.random(-640, 0),
                              .speed = m.random(500, 900),
                              .particleEnd = m.random(128, win_h)});
    }
}

void Weather::updateWeather(double dt) {
    std::erase_if(allWeather, [](const Icon& icon) { return icon.y >= icon.particleEnd; });
    for (Icon& icon : allWeather) icon.y += icon.speed * dt;
}

void Weather::drawWeather() const {
    for (const Icon& icon : allWeather) m.graphics.draw(icon.texture, icon.x, icon.y);
}

}  // namespace k7
