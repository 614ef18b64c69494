#include "platform/font.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <utility>

#include "platform/detail/bitmap.hpp"
#include "platform/detail/fontData.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/strings.hpp"

namespace k7 {

Font::Data::Data(const std::string& path, int size) {
    TTF_Init();
    face_ = TTF_OpenFont(path.c_str(), size);
    if (!face_) {
        // The destructor does not run when the constructor throws, so the TTF_Init above is
        // balanced here.
        TTF_Quit();
        throw PlatformError(fmt::format("cannot load the font {}: it is missing or damaged", shownPath(path)));
    }
    // The letters are drawn on a pixel grid already; hinting would only bend them.
    TTF_SetFontHinting(face_, TTF_HINTING_NONE);
    lineHeight = TTF_FontLineSkip(face_);
}

Font::Data::~Data() {
    TTF_CloseFont(face_);
    TTF_Quit();
}

bool Font::Data::provides(char32_t code) const {
    return code != 0 && TTF_GlyphIsProvided32(face_, code) != 0;
}

char32_t Font::Data::standIn(char32_t code) const {
    if (code == '\t' || code == '\r') return ' ';
    if (provides(code)) return code;
    return provides(replacementMark) ? replacementMark : '?';
}

Font::Data::Glyph& Font::Data::glyph(char32_t code) {
    if (const auto known = glyphs_.find(code); known != glyphs_.end()) return known->second;
    // Only what the face has is remembered, so no text can make the list grow beyond that.
    code = standIn(code);
    const auto [entry, isNew] = glyphs_.try_emplace(code);
    if (isNew) TTF_GlyphMetrics32(face_, code, nullptr, nullptr, nullptr, nullptr, &entry->second.advance);
    return entry->second;
}

const Font::Data::Glyph& Font::Data::rendered(char32_t code) {
    Glyph& result = glyph(code);
    // Marked before drawing, so a glyph that fails to render is not tried again: it keeps its
    // advance and has no ink.
    if (std::exchange(result.isRendered, true)) return result;
    code = standIn(code);
    const Surface surface(TTF_RenderGlyph32_Blended(face_, code, {255, 255, 255, 255}));
    if (!surface) return result;

    // The surface begins at the pen, unless the glyph juts out to the left or above the line.
    int minX = 0, maxY = 0;
    TTF_GlyphMetrics32(face_, code, &minX, nullptr, nullptr, &maxY, nullptr);
    // With minX -2 the first column lands at x -2; with minX 3 it stays at 0, since the surface
    // already holds that gap.
    const int left = std::min(minX, 0), top = std::min(TTF_FontAscent(face_) - maxY, 0);
    for (int y = 0; y < surface->h; ++y) {
        const Uint32* row = static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4;
        // Alpha is the top byte, and half or more counts as ink. Taking x = -1 as blank lets a run
        // begin in the first column.
        const auto isInk = [&](int x) { return x >= 0 && row[x] >> 24 >= 128; };
        for (int x = 0; x < surface->w; ++x) {
            if (!isInk(x)) continue;
            // Ink at columns 0, 1 and 3 gives two runs, of lengths 2 and 1.
            if (!isInk(x - 1)) result.ink.push_back({left + x, top + y, 0});
            ++result.ink.back().length;
        }
    }
    return result;
}

std::vector<InkRun> Font::Data::ink(std::string_view text, int limit) {
    std::vector<InkRun> runs;
    for (int x = 0, y = 0; !text.empty() && y < limit;) {
        const char32_t code = utf8Take(text);
        if (code == '\n') {
            x = 0;
            y += lineHeight;
        } else if (x < limit) {
            const Glyph& letter = rendered(code);
            for (const InkRun& run : letter.ink) runs.push_back({x + run.x, y + run.y, run.length});
            x += letter.advance;
        }
    }
    return runs;
}

double Font::width(std::string_view text) const {
    double widest = 0, line = 0;
    while (data_ && !text.empty()) {
        const char32_t code = utf8Take(text);
        line = code == '\n' ? 0 : line + data_->advance(code);
        widest = std::max(widest, line);
    }
    return widest;
}

double Font::height(std::string_view text) const {
    // An empty text counts as one line, and a trailing line break adds another.
    return lineHeight() * static_cast<double>(std::ranges::count(text, '\n') + 1);
}

double Font::lineHeight() const {
    return data_ ? data_->lineHeight : 0;
}

bool Font::hasGlyphs(std::string_view text) const {
    while (!text.empty()) {
        const char32_t code = utf8Take(text);
        // A replacement mark in the text fails even where the face can draw one. Empty text
        // passes, even without a face.
        if (code != '\n' && (!data_ || code == replacementMark || !data_->provides(code))) return false;
    }
    return true;
}

}  // namespace k7
