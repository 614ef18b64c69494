#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/detail/painter.hpp"

namespace k7 {

/// The colours in which a text is composed. Without an outline, it is white and gets its colour when drawn.
struct Inks {
    Pixel face{255, 255, 255, 255}, outline = {};
    /// How far the outline's copies lie to each side.
    int reachX = 0, reachY = 0;
};

/// Keeps the texts that were drawn lately, each as one texture.
class TextCache {
public:
    struct Entry {
        /// Empty for a text without ink.
        Texture texture;
        /// Where it lies from the text's corner.
        Rect box;
        /// Keeps the address that is part of the key from being used again.
        Font font;
    };

    const Entry& get(Painter& painter, const Font& font, std::string_view text, const Inks& style);

private:
    /// When `recent_` is full it becomes `older_`; what is not asked for again before the next time is dropped.
    std::unordered_map<std::string, Entry> recent_, older_;
    double recentBytes_ = 0;
    std::string key_;
};

}  // namespace k7
