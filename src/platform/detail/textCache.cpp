/*
 * Turns a text, its font and its inks into one texture, and hands the same one back while the text
 * stays in use. The key is the text followed by the address of the font's data and the raw bytes
 * of the style. A lookup tries `recent_`, then takes the entry out of `older_`, and composes anew
 * only when both miss. A full `recent_` takes the place of `older_`, whose remaining entries are
 * dropped.
 */
#include "platform/detail/textCache.hpp"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/detail/fontData.hpp"

namespace k7 {
namespace {

constexpr double generationBytes = 8 << 20;
/// What the driver needs for a texture however small.
constexpr double entryBytes = 8 << 10;
/// No text shows more than this many pixels of itself, across or down.
constexpr int longestSide = 3840;

/// `top` laid over `bottom`.
Pixel over(Pixel top, Pixel bottom) {
    // White of alpha 128 over opaque black: `below` is 255 * 127 / 255 = 127, `alpha` is 255 and
    // each channel comes to 128.
    const int below = bottom.a * (255 - top.a) / 255, alpha = top.a + below;
    if (alpha == 0) return {};
    const auto mix = [&](int a, int b) { return static_cast<std::uint8_t>((a * top.a + b * below) / alpha); };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), static_cast<std::uint8_t>(alpha)};
}

TextCache::Entry compose(Painter& painter, const Font& font, std::string_view text, const Inks& style) {
    const std::vector<InkRun> ink = font.data()->ink(text, longestSide);
    if (ink.empty()) return {.font = font};

    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const InkRun& run : ink) {
        left = std::min(left, run.x - style.reachX);
        // The right and bottom edges are exclusive: a run at 3 of length 5 with a reach of 2 spans
        // 1 to 10, nine pixels.
        right = std::max(right, run.x + run.length + style.reachX);
        top = std::min(top, run.y - style.reachY);
        bottom = std::max(bottom, run.y + 1 + style.reachY);
    }
    Bitmap bitmap(right - left, bottom - top);
    const auto stamp = [&](int dx, int dy, Pixel pixel) {
        for (const InkRun& run : ink) std::fill_n(bitmap.row(run.y + dy - top) + run.x + dx - left, run.length, pixel);
    };
    if (style.outline.a > 0) {
        for (const int side : {-1, 1}) {
            stamp(side * style.reachX, 0, style.outline);
            stamp(0, side * style.reachY, style.outline);
        }
    }
    // Stamping overwrites instead of blending, so the face comes last, already mixed with the
    // outline beneath it.
    stamp(0, 0, over(style.face, style.outline));
    return {painter.upload(bitmap), {1.0 * left, 1.0 * top, 1.0 * bitmap.width, 1.0 * bitmap.height}, font};
}

template <class Plain>
void appendBytes(std::string& key, const Plain& value) {
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace

// Use the reference before the next call, which may move the entry or drop it.
const TextCache::Entry& TextCache::get(Painter& painter, const Font& font, std::string_view text, const Inks& style) {
    key_ = text;
    appendBytes(key_, font.data());
    appendBytes(key_, style);
    if (const auto found = recent_.find(key_); found != recent_.end()) return found->second;

    // Taken out before the generations change, or the entry just asked for would go with `older_`.
    const auto kept = older_.extract(key_);
    Entry entry = kept ? std::move(kept.mapped()) : compose(painter, font, text, style);
    if (recentBytes_ > generationBytes) {
        older_ = std::exchange(recent_, {});
        recentBytes_ = 0;
    }
    recentBytes_ += entryBytes + static_cast<double>(key_.size()) + entry.box.w * entry.box.h * sizeof(Pixel);
    return recent_.emplace(key_, std::move(entry)).first->second;
}

}  // namespace k7
