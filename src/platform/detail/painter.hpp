#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/detail/bitmap.hpp"
#include "platform/graphics.hpp"

namespace k7 {

/// Clamps each part to 0 to 1.
Pixel toPixel(Color color);

/// The point (x, y) goes to `origin + x * right + y * down`.
struct Transform {
    Vec2 right{1, 0}, down{0, 1}, origin;

    static Transform placing(double x, double y, const Look& look);
    Vec2 operator()(Vec2 p) const {
        return {origin.x + p.x * right.x + p.y * down.x, origin.y + p.x * right.y + p.y * down.y};
    }
    /// First `inner`, then this.
    Transform operator*(const Transform& inner) const;
    Transform inverse() const;
    bool isUpright() const { return right.y == 0 && down.x == 0; }
    /// The upright box around the image of a box.
    Rect around(Rect box) const;
};

/// A picture on the graphics card. It may outlive the renderer.
struct Texture {
    std::shared_ptr<SDL_Texture> handle;
    int width = 0, height = 0;
    bool isOpaque = false;

    explicit operator bool() const { return handle != nullptr; }
};

/// The triangles drawn on one target, in order, not yet handed to the renderer.
struct Drawing {
    /// Triangles that follow one another with the same texture and blend mode.
    struct Run {
        std::shared_ptr<SDL_Texture> texture;
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        std::size_t end = 0;
    };

    std::optional<Pixel> clearedTo;
    std::vector<SDL_Vertex> vertices;
    std::vector<Run> runs;
    /// Drawing it once more over its own picture changes nothing: whatever it blends lies where it has drawn an
    /// opaque shape before.
    bool isRepeatable = true;

    /// The same triangles in the same order; the textures themselves are not compared.
    bool isSameAs(const Drawing& other) const;
    void clear();
};

/// Turns shapes and textures into triangles on the current target. It passes over what cannot be seen, and cuts down
/// what is too large for the rasteriser.
class Painter {
public:
    explicit Painter(Window& window) : window_(window) {}

    /// Opens the window on first use.
    SDL_Renderer* renderer();
    Texture upload(const Bitmap& bitmap);
    /// An opaque black texture that can be drawn into.
    Texture newTarget(Vec2 size);
    /// An empty texture stands for the window. What was drawn on the target before is handed to the renderer first.
    void aimAt(const Texture& target, Vec2 size);
    void clear(Color color);
    /// Hands what was drawn since `aimAt` to the renderer, unless it may be left out: it is not `needed`, it is the
    /// same as `last`, and drawing it again would not change the picture. Tells whether it was handed over; `last`
    /// holds it afterwards. Textures that a drawing uses are kept while it is held.
    bool commit(Drawing& last, bool isNeeded);

    bool canSee(const Transform& place, Rect box) const;
    /// Stretches `texels` of the texture over the box.
    void paint(const Texture& texture, Rect texels, const Transform& place, Rect box, Color color);
    /// The outline must be convex.
    void fill(std::span<const Vec2> outline, const Transform& place, Color color);
    /// Fills what lies between two outlines with equally many corners.
    void fillBetween(std::span<const Vec2> inner, std::span<const Vec2> outer, const Transform& place, Color color);

private:
    struct Corner {
        Vec2 at, uv;
    };

    Texture newTexture(int width, int height, SDL_TextureAccess access);
    void cutAt(double Vec2::*axis, double limit);
    /// Draws `corners_` as a convex polygon.
    void emit(const Texture& texture, Color color);
    /// Keeps count of what opaque shapes have covered, so that a blended one can be told to lie on them.
    void noteCover(const Rect& box, bool isOpaque);
    void submit(const Drawing& drawing);

    Window& window_;
    Rect bounds_;
    Drawing pending_;
    /// For each row of the target, how far from the left edge opaque shapes cover it without a gap.
    std::vector<double> coveredTo_;
    // Kept from one shape to the next to spare the allocations.
    std::vector<Corner> corners_;
};

/// The whole pixel to which an upright edge is moved. The small excess lets two sums that should both be a half agree.
double snapped(double coordinate);

}  // namespace k7
