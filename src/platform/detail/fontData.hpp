#pragma once

#include <SDL_ttf.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/font.hpp"

namespace k7 {

/// A stretch of ink in one row.
struct InkRun {
    int x, y, length;
};

struct Font::Data {
    /// Throws PlatformError.
    Data(const std::string& path, int size);
    Data(const Data&) = delete;
    ~Data();

    struct Glyph {
        int advance = 0;
        bool isRendered = false;
        /// From the pen at the top of the line.
        std::vector<InkRun> ink;
    };

    bool provides(char32_t code) const;
    int advance(char32_t code) { return glyph(code).advance; }
    /// The ink of a whole text, less what lies more than `limit` pixels right of its corner or below it.
    std::vector<InkRun> ink(std::string_view text, int limit);

    int lineHeight = 0;

private:
    /// The character that is shown for this one.
    char32_t standIn(char32_t code) const;
    Glyph& glyph(char32_t code);
    const Glyph& rendered(char32_t code);

    TTF_Font* face_ = nullptr;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace k7
