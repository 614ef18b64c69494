#include "platform/detail/bitmap.hpp"

#include <SDL_image.h>
#include <fmt/core.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/error.hpp"

namespace k7 {
namespace {

constexpr std::uint32_t longestSide = 4096;

[[noreturn]] void refuse(const std::string& path, std::string_view reason) {
    throw PlatformError(fmt::format("cannot load the picture {}: {}", path, reason));
}

const Pixel* rowOf(const SDL_Surface& surface, int y) {
    return reinterpret_cast<const Pixel*>(static_cast<const char*>(surface.pixels) + y * surface.pitch);
}

}  // namespace

bool Bitmap::isOpaque(int left, int top, int right, int bottom) const {
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (row(y)[x].a != 255) return false;
        }
    }
    return true;
}

void SurfaceDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

PngSize readPngSize(const std::string& path) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored)) refuse(path, "there is no such file");
    struct {
        char signature[16];
        std::uint32_t width, height;
    } header{};
    std::ifstream(path, std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof header);
    if (std::memcmp(header.signature, "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) != 0) refuse(path, "it is not a PNG");
    const std::uint32_t width = SDL_SwapBE32(header.width), height = SDL_SwapBE32(header.height);
    if (width == 0 || height == 0 || width > longestSide || height > longestSide) refuse(path, "its size is absurd");
    return {static_cast<int>(width), static_cast<int>(height)};
}

Surface decodePng(const std::string& path) {
    // The decoder sets itself up on first use, which is not safe on two threads at once.
    [[maybe_unused]] static const int ready = IMG_Init(IMG_INIT_PNG);
    readPngSize(path);
    Surface surface(IMG_Load(path.c_str()));
    if (surface && (surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_HasColorKey(surface.get()))) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) refuse(path, "it is damaged");
    return surface;
}

Bitmap sample(const SDL_Surface& surface, int step) {
    Bitmap bitmap(surface.w / step, surface.h / step);
    for (int y = 0; y < bitmap.height; ++y) {
        const Pixel* from = rowOf(surface, y * step);
        Pixel* to = bitmap.row(y);
        for (int x = 0; x < bitmap.width; ++x) to[x] = from[x * step];
    }
    return bitmap;
}

bool isMadeOfBlocks(const SDL_Surface& surface, int side) {
    if (surface.w % side != 0 || surface.h % side != 0) return false;
    for (int y = 0; y < surface.h; y += side) {
        const Pixel* first = rowOf(surface, y);
        for (int x = 0; x < surface.w; x += side) {
            if (std::memcmp(first + x, first + x + 1, (side - 1) * sizeof(Pixel)) != 0) return false;
        }
        for (int below = 1; below < side; ++below) {
            if (std::memcmp(first, rowOf(surface, y + below), surface.w * sizeof(Pixel)) != 0) return false;
        }
    }
    return true;
}

}  // namespace k7
