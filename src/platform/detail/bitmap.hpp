#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace k7 {

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
};

/// A picture in main memory.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<Pixel> pixels;

    Bitmap() = default;
    Bitmap(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}

    Pixel* row(int y) { return pixels.data() + y * width; }
    const Pixel* row(int y) const { return pixels.data() + y * width; }
    /// Up to, but not including, `right` and `bottom`.
    bool isOpaque(int left, int top, int right, int bottom) const;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct PngSize {
    /// Of the file.
    int width, height;
    /// Canvas pixels to one pixel of the file: pixel art may be stored at its own size, and say so.
    int zoom = 1;
};

/// Reads only what comes before the pixels. Throws PlatformError, also for a size that no picture of ours has.
PngSize readPngSize(const std::string& path);
/// The pixels lie in the surface as `Pixel`s, as many as the file has. Throws PlatformError. May be called from
/// several threads at once.
Surface decodePng(const std::string& path);
/// The same from the file's bytes, which were read from that path.
Surface decodePng(const std::string& path, std::string_view bytes);
/// The same, enlarged to the size at which the picture is shown, for the few that are not drawn by `Graphics`.
Surface decodePngAtCanvasSize(const std::string& path);
/// Every `step`th pixel of every `step`th row of a surface of `Pixel`s.
Bitmap sample(const SDL_Surface& surface, int step);
/// Whether a surface of `Pixel`s is made of squares of one colour with this side.
bool isMadeOfBlocks(const SDL_Surface& surface, int side);

}  // namespace k7
