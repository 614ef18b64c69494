#pragma once

#include <SDL.h>

#include <memory>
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
    /// An empty texture stands for the window.
    void aimAt(const Texture& target, Vec2 size);
    void clear(Color color);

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

    Window& window_;
    Rect bounds_;
    // Kept from one shape to the next to spare the allocations.
    std::vector<Corner> corners_;
    std::vector<SDL_Vertex> vertices_;
};

/// The whole pixel to which an upright edge is moved. The small excess lets two sums that should both be a half agree.
double snapped(double coordinate);

}  // namespace k7
