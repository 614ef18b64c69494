#pragma once

#include "frame/text.hpp"

namespace k7 {

/// The online screens' headings stand a little right of the middle.
inline constexpr Band onlineBand{5, win_w};

/// What they show until the server has answered.
inline void drawConnecting(const Modules& m) {
    m.text.drawBorderTextCentered("trying to connect to the server...", onlineBand, 256, {.maxWidth = 1240});
}

}  // namespace k7
