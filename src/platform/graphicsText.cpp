#include <algorithm>
#include <cmath>

#include "platform/detail/fontData.hpp"
#include "platform/detail/graphicsImpl.hpp"

namespace k7 {
namespace {

constexpr double outlineWidth = 4;

/// The outline is as wide on scaled text as on any other.
int reachAt(double scale) {
    const double reach = std::round(outlineWidth / std::abs(scale));
    return reach > 1 ? static_cast<int>(std::min(reach, 4 * outlineWidth)) : 1;
}

void paintText(Painter& painter, TextCache& cache, const Font& font, std::string_view text, const Inks& style,
               const Transform& place, Color tint) {
    if (!font || text.empty() || !(tint.a > 0)) return;
    const double spare = font.lineHeight();  // For the outline, and for glyphs that jut out.
    if (!painter.canSee(place, {-spare, -spare, font.width(text) + 2 * spare, font.height(text) + 2 * spare})) return;
    const TextCache::Entry& entry = cache.get(painter, font, text, style);
    if (entry.texture) painter.paint(entry.texture, {0, 0, entry.box.w, entry.box.h}, place, entry.box, tint);
}

}  // namespace

Font Graphics::newFont(std::string_view path, int size) {
    Font& font = impl_->fonts[{std::string(path), size}];
    if (!font) font = Font(std::make_shared<Font::Data>(impl_->assetRoot + "/" + std::string(path), size));
    return font;
}

void Graphics::print(const Font& font, std::string_view text, double x, double y, const Look& look) {
    paintText(impl_->onCanvas(), impl_->texts, font, text, {}, impl_->placing(x, y, look),
              impl_->layer().tinted(look.color));
}

void Graphics::printOutlined(const Font& font, std::string_view text, double x, double y, Color outline,
                             const Look& look) {
    // The opacity that face and outline share is given when drawing, so a fading text is composed only once.
    const double faceAlpha = std::min(look.color.a, 1.0), outlineAlpha = std::min(outline.a, 1.0);
    const double shared = std::max(faceAlpha, outlineAlpha);
    const Inks style{.face = toPixel(look.color.withAlpha(faceAlpha / shared)),
                     .outline = toPixel(outline.withAlpha(outlineAlpha / shared)),
                     .reachX = reachAt(look.sx),
                     .reachY = reachAt(look.sy)};
    paintText(impl_->onCanvas(), impl_->texts, font, text, style, impl_->placing(x, y, look),
              impl_->layer().tinted(white.withAlpha(shared)));
}

}  // namespace k7
