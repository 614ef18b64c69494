/*
 * Gathers shapes as triangles in one pending drawing, and passes it to SDL only when the target
 * changes or the drawing is committed. Pictures and outlines become corners, which emit culls,
 * cuts, splits into triangles and adds to a run of equal texture and blend mode. aimAt has to come
 * first, as it sets the bounds and the cover of each row that the later steps read. commit can
 * leave out a drawing equal to the last one, but only if noteCover found nothing blended over
 * pixels that the drawing had not covered itself.
 */
#include "platform/detail/painter.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/detail/windowImpl.hpp"
#include "platform/error.hpp"

namespace k7 {
namespace {

/// Corners farther out than this are cut off before they reach the rasteriser.
constexpr double farthest = 16384;
/// Of a texel. Keeps a sample that falls on the line between two texels from going either way by chance.
constexpr double nudge = 1.0 / 64;

double clamped(double share) {
    // NaN fails the comparison and so becomes 0 too.
    return share > 0 ? std::min(share, 1.0) : 0;
}

template <class Range, class Projection>
Rect boxAround(const Range& points, Projection pointOf) {
    Vec2 low{HUGE_VAL, HUGE_VAL}, high{-HUGE_VAL, -HUGE_VAL};
    for (const auto& point : points) {
        const Vec2 p = std::invoke(pointOf, point);
        // The sum is infinite or NaN as soon as either coordinate is, so one test serves for both.
        if (!std::isfinite(p.x + p.y)) return {};
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

std::array<Vec2, 4> cornersOf(Rect box) {
    return {{{box.x, box.y}, {box.x + box.w, box.y}, {box.x + box.w, box.y + box.h}, {box.x, box.y + box.h}}};
}

Vec2 between(Vec2 a, Vec2 b, double t) {
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t)};
}

}  // namespace

// Textures are compared by handle, not by content. Vertices are compared as bytes, so 0 and -0
// count as different, which costs at most a needless drawing.
bool Drawing::isSameAs(const Drawing& other) const {
    const auto sameRun = [](const Run& a, const Run& b) {
        return a.texture == b.texture && a.mode == b.mode && a.end == b.end;
    };
    const auto samePixel = [](const std::optional<Pixel>& a, const std::optional<Pixel>& b) {
        return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof *a) == 0);
    };
    return samePixel(clearedTo, other.clearedTo) && std::ranges::equal(runs, other.runs, sameRun) &&
           vertices.size() == other.vertices.size() &&
           (vertices.empty() ||
            std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0);
}

void Drawing::clear() {
    clearedTo.reset();
    vertices.clear();
    runs.clear();
    // A drawing counts as repeatable until noteCover finds otherwise.
    isRepeatable = true;
}

double snapped(double coordinate) {
    // Halves go up, and so does what a rounding error left just below one: 2.5 and 2.4995 become
    // 3, while 2.49 becomes 2.
    return std::floor(coordinate + 0.501);
}

Pixel toPixel(Color color) {
    // Rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128.
    const auto byte = [](double share) { return static_cast<std::uint8_t>(clamped(share) * 255 + 0.5); };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Transform Transform::placing(double x, double y, const Look& look) {
    const double cos = look.r == 0 ? 1 : std::cos(look.r), sin = look.r == 0 ? 0 : std::sin(look.r);
    Transform result{{cos * look.sx, sin * look.sx}, {-sin * look.sy, cos * look.sy}, {x, y}};
    // Moves the origin so that the look's own origin lands on x, y. At x = 100, scale 2 and ox = 8
    // the left edge goes to 84, and point 8 is back at 100.
    result.origin = result({-look.ox, -look.oy});
    return result;
}

// The inner transform applies first. Its two axes are directions, so they are turned and scaled
// but not shifted; only its origin takes the full transform.
Transform Transform::operator*(const Transform& inner) const {
    const Transform turn{right, down, {}};
    return {turn(inner.right), turn(inner.down), (*this)(inner.origin)};
}

Transform Transform::inverse() const {
    // The determinant. It must not be 0, as it is when a scale is 0, because nothing can undo
    // that.
    const double area = right.x * down.y - right.y * down.x;
    Transform result{{down.y / area, -right.y / area}, {-down.x / area, right.x / area}, {}};
    result.origin = result({-origin.x, -origin.y});
    return result;
}

Rect Transform::around(Rect box) const {
    return boxAround(cornersOf(box), *this);
}

SDL_Renderer* Painter::renderer() {
    window_.impl().open();
    return window_.impl().renderer.get();
}

Texture Painter::newTexture(int width, int height, SDL_TextureAccess access) {
    SDL_Texture* texture = SDL_CreateTexture(renderer(), SDL_PIXELFORMAT_RGBA32, access, width, height);
    if (!texture) throw PlatformError(fmt::format("cannot make a texture: {}", SDL_GetError()));
    // SDL destroys a renderer's textures along with it, so a handle that outlives its renderer
    // must not be destroyed again.
    const auto destroy = [owner = std::weak_ptr(window_.impl().renderer)](SDL_Texture* handle) {
        if (!owner.expired()) SDL_DestroyTexture(handle);
    };
    return {.handle = {texture, destroy}, .width = width, .height = height};
}

Texture Painter::upload(const Bitmap& bitmap) {
    Texture texture = newTexture(bitmap.width, bitmap.height, SDL_TEXTUREACCESS_STATIC);
    SDL_UpdateTexture(texture.handle.get(), nullptr, bitmap.pixels.data(), bitmap.width * sizeof(Pixel));
    // Lets emit draw the picture without blending and count it as cover.
    texture.isOpaque = bitmap.isOpaque(0, 0, bitmap.width, bitmap.height);
    return texture;
}

Texture Painter::newTarget(Vec2 size) {
    Texture texture = newTexture(static_cast<int>(size.x), static_cast<int>(size.y), SDL_TEXTUREACCESS_TARGET);
    texture.isOpaque = true;
    // The painter stays aimed at the new texture, and the clearing is only pending, so the caller
    // has to aim again before drawing elsewhere.
    aimAt(texture, size);
    clear(black);
    return texture;
}

void Painter::aimAt(const Texture& target, Vec2 size) {
    // What is pending belongs to the old target and must go out before the switch.
    submit(pending_);
    pending_.clear();
    SDL_SetRenderTarget(renderer(), target.handle.get());
    const SDL_Rect viewport{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    SDL_RenderSetViewport(renderer(), &viewport);
    bounds_ = {0, 0, size.x, size.y};
    // One entry for each row: how far from the left edge opaque shapes have covered it without a
    // gap.
    coveredTo_.assign(static_cast<std::size_t>(std::max(size.y, 0.0)), 0);
}

void Painter::clear(Color color) {
    // What was drawn before cannot be seen.
    pending_.clear();
    pending_.clearedTo = toPixel(color);
    // submit clears with full alpha whatever was asked, so the record says the same and
    // comparisons agree.
    pending_.clearedTo->a = 255;
    // Every row is now covered to its right end, so whatever is blended later stays repeatable.
    std::ranges::fill(coveredTo_, bounds_.w);
}

bool Painter::commit(Drawing& last, bool isNeeded) {
    const bool isLeftOut = !isNeeded && pending_.isRepeatable && pending_.isSameAs(last);
    if (!isLeftOut) submit(pending_);
    // The swap keeps this drawing for the next comparison and lets the pending one reuse the older
    // one's memory.
    std::swap(last, pending_);
    pending_.clear();
    std::ranges::fill(coveredTo_, 0);
    return !isLeftOut;
}

void Painter::submit(const Drawing& drawing) {
    SDL_Renderer* target = renderer();
    if (const auto& pixel = drawing.clearedTo) {
        SDL_SetRenderDrawColor(target, pixel->r, pixel->g, pixel->b, 255);
        SDL_RenderClear(target);
    }
    // Runs lie end to end in the vertices: with ends 6 and 18, the second draws 12 vertices from
    // index 6.
    std::size_t begin = 0;
    for (const Drawing::Run& run : drawing.runs) {
        SDL_Texture* texture = run.texture.get();
        // Without a texture, SDL_RenderGeometry takes the renderer's own blend mode instead.
        texture ? SDL_SetTextureBlendMode(texture, run.mode) : SDL_SetRenderDrawBlendMode(target, run.mode);
        SDL_RenderGeometry(target, texture, drawing.vertices.data() + begin, static_cast<int>(run.end - begin), nullptr,
                           0);
        begin = run.end;
    }
}

// Blending over a pixel that this drawing has not covered depends on what the target held before,
// so such a drawing must not be left out as a repeat.
void Painter::noteCover(const Rect& shape, bool isOpaque) {
    const Rect box = intersection(shape, bounds_);
    if (!(box.w > 0 && box.h > 0)) return;
    const auto rows = [&](double from, double to) {
        return std::span(coveredTo_).subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    };
    if (!isOpaque) {
        // The rows that it touches must be covered from the left edge to past its right side.
        const double right = std::ceil(box.x + box.w);
        // A box from 2.5 to 4.5 touches rows 2, 3 and 4, hence the rounding outwards.
        for (const double covered : rows(std::floor(box.y), std::min(std::ceil(box.y + box.h), bounds_.h))) {
            if (covered < right) pending_.isRepeatable = false;
        }
        return;
    }
    // Only a box on whole pixels is counted, and only where it joins what covers its rows already.
    if (box.x != std::floor(box.x) || box.y != std::floor(box.y) || box.w != std::floor(box.w) ||
        box.h != std::floor(box.h)) {
        return;
    }
    for (double& covered : rows(box.y, box.y + box.h)) {
        // With a row covered to 100, a box from 100 to 150 extends it to 150, but one from 120
        // leaves it at 100 because of the gap.
        if (covered >= box.x) covered = std::max(covered, box.x + box.w);
    }
}

// Tests the upright box around the turned one, so it may say yes to a picture just out of sight.
bool Painter::canSee(const Transform& place, Rect box) const {
    return collision(place.around(box), bounds_);
}

void Painter::paint(const Texture& texture, Rect texels, const Transform& place, Rect box, Color color) {
    // Upright pictures land on whole pixels. Turned ones keep off the texels next to their own instead.
    const bool isUpright = place.isUpright();
    // For texels 16 to 32, an upright picture samples from 16 + 1/64 to 32, and a turned one stops
    // 1/64 short of 32 as well.
    const double shrink = isUpright ? nudge : 2 * nudge;
    const auto points = cornersOf(box);
    const auto samples = cornersOf({texels.x + nudge, texels.y + nudge, texels.w - shrink, texels.h - shrink});
    corners_.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 at = place(points[i]);
        // Each corner is snapped by itself, so pictures that share an edge stay joined, without a
        // gap or an overlap.
        corners_.push_back({isUpright ? Vec2{snapped(at.x), snapped(at.y)} : at,
                            {samples[i].x / texture.width, samples[i].y / texture.height}});
    }
    emit(texture, color);
}

// The outline must be convex, since emit joins its corners straight across.
void Painter::fill(std::span<const Vec2> outline, const Transform& place, Color color) {
    corners_.clear();
    for (const Vec2 point : outline) corners_.push_back({place(point), {}});
    emit({}, color);
}

void Painter::fillBetween(std::span<const Vec2> inner, std::span<const Vec2> outer, const Transform& place,
                          Color color) {
    // One four-cornered piece for each side of the ring, the last joining back to the first. Both
    // outlines need the same number of corners, in matching order.
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const std::size_t next = (i + 1) % inner.size();
        fill(std::array{inner[i], outer[i], outer[next], inner[next]}, place, color);
    }
}

void Painter::cutAt(double Vec2::*axis, double limit) {
    // Dividing by the limit makes one test serve both signs: at -16384, a corner at -20000 gives
    // 1.22 and is cut, and one at 5000 gives a negative number and is kept.
    const auto isKept = [&](const Corner& corner) { return corner.at.*axis / limit <= 1; };
    std::vector<Corner> kept;
    for (std::size_t i = 0; i < corners_.size(); ++i) {
        Corner in = corners_[i], out = corners_[(i + 1) % corners_.size()];
        if (isKept(in)) kept.push_back(in);
        if (isKept(in) == isKept(out)) continue;
        // Always measured from the kept corner, so an edge shared by two shapes is cut at the same
        // point whichever way each runs along it.
        if (isKept(out)) std::swap(in, out);
        const double t = (limit - in.at.*axis) / (out.at.*axis - in.at.*axis);
        kept.push_back({between(in.at, out.at, t), between(in.uv, out.uv, t)});
        // Set exactly, as the interpolation may miss the limit by a rounding error.
        kept.back().at.*axis = limit;
    }
    corners_ = std::move(kept);
}

void Painter::emit(const Texture& texture, Color color) {
    const Pixel tint = toPixel(color);
    const Rect box = boxAround(corners_, &Corner::at);
    if (tint.a == 0 || !collision(box, bounds_)) return;
    // The box is known to meet the bounds, so only a large one can reach far beyond them.
    if (std::max(box.w, box.h) > farthest) {
        for (const double limit : {-farthest, farthest}) {
            cutAt(&Vec2::x, limit);
            cutAt(&Vec2::y, limit);
        }
    }
    // Cutting may leave too little for a triangle.
    if (corners_.size() < 3) return;

    // Zigzagging between the two sides makes far stouter triangles than a fan would.
    std::vector<SDL_Vertex>& vertices = pending_.vertices;
    // Five corners give the triangles 0 1 4, 1 3 4 and 1 2 3: always two fewer than there are
    // corners.
    for (std::size_t low = 0, high = corners_.size() - 1; high - low >= 2;) {
        const bool fromLow = (high - low) % 2 == 0;
        for (const std::size_t index : {low, fromLow ? low + 1 : high - 1, high}) {
            const auto& [at, uv] = corners_[index];
            vertices.push_back({{static_cast<float>(at.x), static_cast<float>(at.y)},
                                {tint.r, tint.g, tint.b, tint.a},
                                {static_cast<float>(clamped(uv.x)), static_cast<float>(clamped(uv.y))}});
        }
        fromLow ? ++low : --high;
    }

    const bool covers = tint.a == 255 && (!texture || texture.isOpaque);
    const SDL_BlendMode mode = covers ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    std::vector<Drawing::Run>& runs = pending_.runs;
    // Only neighbouring shapes share a run, because merging across others would change what lies
    // on top.
    if (runs.empty() || runs.back().texture != texture.handle || runs.back().mode != mode) {
        // The run shares the texture's handle, which keeps it alive until the drawing is submitted
        // and compared.
        runs.push_back({.texture = texture.handle, .mode = mode});
    }
    runs.back().end = vertices.size();
    // Relies on the order of cornersOf. A box on a quarter turn is not recognised, and so merely
    // adds no cover.
    const bool isBox =
        corners_.size() == 4 && ((corners_[0].at.x == corners_[3].at.x && corners_[1].at.x == corners_[2].at.x &&
                                  corners_[0].at.y == corners_[1].at.y && corners_[2].at.y == corners_[3].at.y));
    // An opaque shape gives the same pixels however often it is drawn.
    if (!covers || isBox) noteCover(box, covers);
}

}  // namespace k7
