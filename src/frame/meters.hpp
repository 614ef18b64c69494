#pragma once

#include "platform/graphics.hpp"

namespace k7 {

inline constexpr double meterMax = 384;

/// The upright meter at the left edge: the kibo's energy, the golf swing, the grinder. `energy` goes to `meterMax`.
void drawMeter(Graphics& graphics, double energy, Color fill);

/// A dark frame with a grey-green bar of `filled` pixels, 16 px inside it.
void drawBar(Graphics& graphics, Rect frame, double filled);
/// How full that bar is, rounded up to a whole percent.
double barPercent(Rect frame, double filled);

}  // namespace k7
