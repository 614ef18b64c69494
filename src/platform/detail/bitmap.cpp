/*
 * Turns PNG files into RGBA surfaces, and tests, shrinks or enlarges their pixels. Loading by path
 * checks the header first, so a wrong signature or an absurd size is refused before pixels are
 * decoded. The zoom read there is how many canvas pixels one stored pixel covers each way, and
 * loading at canvas size enlarges by it. Loading failures are thrown, so a returned surface is not
 * null.
 */
#include "platform/detail/bitmap.hpp"

#include <SDL_image.h>
#include <fmt/core.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/detail/paths.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"

namespace k7 {
namespace {

/// Of a picture as it is shown, in canvas pixels.
constexpr int longestSide = 4096;
constexpr int mostZoom = 16;
/// Ancillary, private and not to be copied into a changed picture, by the rules of the format.
constexpr char zoomChunk[4] = {'z', 'o', 'O', 'M'};
/// Past these, the chunk is not looked for.
constexpr int mostChunksBeforePixels = 16;

// Never returns, so the code after a failed check can rely on what was checked.
[[noreturn]] void refuse(const std::string& path, std::string_view reason) {
    throw PlatformError(fmt::format("cannot load the picture {}: {}", shownPath(path), reason));
}

// The pitch counts bytes and may exceed the width's worth of pixels, so the step is made on a char
// pointer.
const Pixel* rowOf(const SDL_Surface& surface, int y) {
    return reinterpret_cast<const Pixel*>(static_cast<const char*>(surface.pixels) + y * surface.pitch);
}

}  // namespace

// Right and bottom are exclusive; an empty rectangle counts as opaque.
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
    if (!std::filesystem::is_regular_file(toPath(path), ignored)) refuse(path, "there is no such file");
    std::ifstream file(toPath(path), std::ios::binary);
    struct {
        char signature[16];
        std::uint32_t width, height;
    } header{};
    file.read(reinterpret_cast<char*>(&header), sizeof header);
    // These 16 bytes are the signature, then the first chunk's length of 13 and its type. A
    // shorter file leaves zeros in the header and fails here.
    if (std::memcmp(header.signature, "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) != 0) refuse(path, "it is not a PNG");
    PngSize size{static_cast<int>(SDL_SwapBE32(header.width)), static_cast<int>(SDL_SwapBE32(header.height))};

    // The zoom is told in a chunk of our own before the pixels. Without it, or in a file that ends early, it is 1.
    file.seekg(8 + 8 + 13 + 4);
    for (int chunks = 0; chunks < mostChunksBeforePixels; ++chunks) {
        struct {
            std::uint32_t length;
            char type[4];
        } chunk{};
        if (!file.read(reinterpret_cast<char*>(&chunk), sizeof chunk)) break;
        const std::uint32_t length = SDL_SwapBE32(chunk.length);
        if (std::memcmp(chunk.type, "IDAT", 4) == 0) break;
        if (std::memcmp(chunk.type, zoomChunk, 4) == 0) {
            std::uint8_t zoom = 0;
            file.read(reinterpret_cast<char*>(&zoom), 1);
            if (length != 1 || zoom < 1 || zoom > mostZoom) refuse(path, "its zoom is absurd");
            size.zoom = zoom;
            break;
        }
        // Past the chunk's data and its 4-byte checksum, to the next chunk's length.
        file.seekg(length + 4, std::ios::cur);
    }

    // The limit holds after enlarging: at zoom 16 a stored side may be 4096 / 16 = 256 at most.
    // Dividing the limit keeps a huge side from overflowing, and one past the int range arrives
    // negative and is refused too.
    const auto isAbsurd = [&](int side) { return side <= 0 || side > longestSide / size.zoom; };
    if (isAbsurd(size.width) || isAbsurd(size.height)) refuse(path, "its size is absurd");
    return size;
}

Surface decodePng(const std::string& path) {
    readPngSize(path);
    const std::optional<std::string> bytes = readFile(path);
    if (!bytes) refuse(path, "it cannot be read");
    return decodePng(path, *bytes);
}

Surface decodePng(const std::string& path, std::string_view bytes) {
    // The decoder sets itself up on first use, which is not safe on two threads at once.
    [[maybe_unused]] static const int ready = IMG_Init(IMG_INIT_PNG);
    Surface surface(IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, "PNG"));
    // The rest of the code reads rows as RGBA pixels, so any other layout is converted. A failed
    // conversion leaves null, which is refused below.
    if (surface && (surface->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_HasColorKey(surface.get()))) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    if (!surface) refuse(path, "it is damaged");
    return surface;
}

Surface decodePngAtCanvasSize(const std::string& path) {
    Surface small = decodePng(path);
    const int zoom = readPngSize(path).zoom;
    if (zoom == 1) return small;
    Surface large(SDL_CreateRGBSurfaceWithFormat(0, small->w * zoom, small->h * zoom, 32, SDL_PIXELFORMAT_RGBA32));
    if (!large) refuse(path, "there is no room for it");
    for (int y = 0; y < large->h; ++y) {
        // Integer division repeats each stored pixel: at zoom 3, rows 0 to 2 all come from row 0.
        const Pixel* from = rowOf(*small, y / zoom);
        Pixel* to = reinterpret_cast<Pixel*>(static_cast<char*>(large->pixels) + y * large->pitch);
        for (int x = 0; x < large->w; ++x) to[x] = from[x / zoom];
    }
    return large;
}

// Keeps the top left pixel of each step by step block without averaging. Leftover edges are
// dropped: a width of 10 at step 4 gives 2.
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
            // Comparing the run with itself shifted by one pixel proves it uniform: for side 4,
            // pixels 0 to 2 against 1 to 3.
            if (std::memcmp(first + x, first + x + 1, (side - 1) * sizeof(Pixel)) != 0) return false;
        }
        for (int below = 1; below < side; ++below) {
            // The block's first row is known to be uniform by now, so equal rows below make whole
            // blocks.
            if (std::memcmp(first, rowOf(surface, y + below), surface.w * sizeof(Pixel)) != 0) return false;
        }
    }
    return true;
}

}  // namespace k7
