#pragma once

#include <array>

#include "platform/geometry.hpp"

namespace k7 {

namespace palette {
inline constexpr Color plum{0.21, 0.16, 0.22};            // 1: outlines, dark plates, the bars
inline constexpr Color greyGreen{0.47, 0.51, 0.45};       // 2
inline constexpr Color terracotta{0.66, 0.39, 0.3};       // 3: highlight and hover
inline constexpr Color cream{0.96, 0.91, 0.74};           // 4: text and light plates
inline constexpr Color paleBlue{0.75, 0.79, 0.96};        // 5
inline constexpr Color thinPlum{0.21, 0.16, 0.22, 0.99};  // 6
inline constexpr Color purple{0.65, 0.3, 0.66};           // 7
inline constexpr Color gold{0.87, 0.71, 0.15};            // 8
inline constexpr Color magenta{0.66, 0.3, 0.55};          // 9
}  // namespace palette

inline constexpr std::array game_palette{palette::plum,   palette::greyGreen, palette::terracotta,
                                         palette::cream,  palette::paleBlue,  palette::thinPlum,
                                         palette::purple, palette::gold,      palette::magenta};

/// The colour with that number, from 1; cream for a number that names none.
constexpr Color paletteColor(int number) {
    return number >= 1 && number <= std::ssize(game_palette) ? game_palette[number - 1] : palette::cream;
}

inline constexpr double win_w = 1280, win_h = 720;
inline constexpr Rect wholeCanvas{0, 0, win_w, win_h};

}  // namespace k7
