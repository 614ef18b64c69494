#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/detail/graphicsImpl.hpp"
#include "platform/detail/mutedStderr.hpp"
#include "platform/detail/parallel.hpp"
#include "platform/detail/paths.hpp"
#include "platform/detail/windowImpl.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"

namespace k7 {
namespace {

/// The side of one pixel of the art.
constexpr int artPixel = 4;
/// `tile` draws from a copy of the picture that is repeated until it is at least this long, in canvas pixels.
constexpr int patchSide = 512;
constexpr double mostPatches = 4096;
constexpr std::size_t mostParts = 1024;

}  // namespace

struct Image::Data {
    std::string path;
    /// Canvas pixels to one of the file.
    int fileZoom = 1;
    /// The file as it was found at first, which is small: the pixels are decoded from it again whenever a texture is
    /// made of them, so that no copy of them is kept beside the texture. A file larger than its pixels, which chunks
    /// of no use to drawing can make it, is let go of, and the pixels are kept instead: so a picture never holds more
    /// than its pixels, which is what budgets count.
    std::string bytes = {};
    Bitmap pixels = {};
    /// Canvas pixels to one of the art: pixel art is kept at its own size, also when the file is an enlargement.
    int zoom = fileZoom;
    /// Of the art, and which of its pixels let nothing through.
    int width = 0, height = 0;
    std::vector<bool> opaque = {};
    Texture texture = {}, patch = {};
    /// Which parts have been found to be opaque, by their edges in the art.
    std::map<std::array<int, 4>, bool> opaqueParts = {};

    Bitmap decode() {
        if (!pixels.pixels.empty()) return pixels;
        if (bytes.empty()) {
            bytes = readFile(path).value_or("");
            if (bytes.empty()) {
                throw PlatformError(fmt::format("cannot load the picture {}: it cannot be read", shownPath(path)));
            }
        }
        const Surface surface = decodePng(path, bytes);
        zoom = fileZoom == 1 && isMadeOfBlocks(*surface, artPixel) ? artPixel : fileZoom;
        Bitmap bitmap = sample(*surface, zoom / fileZoom);
        if (opaque.empty()) {
            width = bitmap.width;
            height = bitmap.height;
            opaque.reserve(bitmap.pixels.size());
            for (const Pixel pixel : bitmap.pixels) opaque.push_back(pixel.a == 255);
        }
        if (bytes.size() > bitmap.pixels.size() * sizeof(Pixel)) {
            pixels = bitmap;
            std::string().swap(bytes);
        }
        return bitmap;
    }

    const Texture& single(Painter& painter) {
        if (!texture) texture = painter.upload(decode());
        return texture;
    }

    const Texture& repeated(Painter& painter) {
        if (patch) return patch;
        const Bitmap bitmap = decode();
        const auto grown = [this](int side) { return (patchSide / zoom + side - 1) / side * side; };
        Bitmap copies(grown(bitmap.width), grown(bitmap.height));
        for (int y = 0; y < copies.height; ++y) {
            for (int x = 0; x < copies.width; x += bitmap.width) {
                std::copy_n(bitmap.row(y % bitmap.height), bitmap.width, copies.row(y) + x);
            }
        }
        return patch = painter.upload(copies);
    }

    /// Blending is dear without a graphics card, and most tiles of a tileset need none.
    bool isOpaque(Rect area) {
        const std::array edges{static_cast<int>(area.x), static_cast<int>(area.y),
                               std::min(static_cast<int>(std::ceil(area.x + area.w)), width),
                               std::min(static_cast<int>(std::ceil(area.y + area.h)), height)};
        if (opaqueParts.size() > mostParts) opaqueParts.clear();
        const auto [entry, isNew] = opaqueParts.try_emplace(edges);
        if (isNew) {
            entry->second = true;
            for (int y = edges[1]; y < edges[3] && entry->second; ++y) {
                const auto row = opaque.begin() + static_cast<std::ptrdiff_t>(y) * width;
                entry->second = std::all_of(row + edges[0], row + edges[2], std::identity());
            }
        }
        return entry->second;
    }

    Rect texels(Rect part) const { return {part.x / zoom, part.y / zoom, part.w / zoom, part.h / zoom}; }
};

namespace {

Image openImage(const std::string& path) {
    const auto [width, height, zoom] = readPngSize(path);
    return {std::make_shared<Image::Data>(Image::Data{path, zoom}), width * zoom, height * zoom};
}

void decodeOnWorker(const Image& image) {
    // SDL keeps an error text for each thread, and frees it by itself only for threads of its own.
    const struct Tidy {
        ~Tidy() { SDL_TLSCleanup(); }
    } tidy;
    image.data()->decode();
}

}  // namespace

Image Graphics::newImage(std::string_view path) {
    std::string key(path);
    if (key.find("./") != key.npos) key = fromPath(toPath(key).lexically_normal());
    if (const auto known = impl_->images.find(key); known != impl_->images.end()) return known->second;
    return impl_->images.emplace(key, openImage(impl_->assetRoot + "/" + key)).first->second;
}

Image Graphics::loadImageFile(const std::string& path, const std::function<void(double, double)>& beforeDecoding) {
    Image image = openImage(path);
    if (beforeDecoding) beforeDecoding(image.w(), image.h());
    image.data()->decode();
    return image;
}

void Graphics::decodeImages() {
    std::vector<Image> images;
    for (const auto& [path, image] : impl_->images) images.push_back(image);
    // The largest first, so that no core is left alone with it at the end.
    std::ranges::sort(images, std::greater(), [](const Image& image) { return image.w() * image.h(); });
    const MutedStderr muted;
    auto decoding = startBeside([&] { forEachInParallel(images, decodeOnWorker); });
    // Opening a real window takes about as long, and is mostly waiting.
    if (Window::Impl& window = impl_->window.impl(); !window.config.offscreen) window.open();
    decoding.get();
}

std::size_t Graphics::heldBytes(const Image& image) {
    const Image::Data& data = *image.data();
    return data.bytes.size() + data.pixels.pixels.size() * sizeof(Pixel);
}

void Graphics::draw(const Image& image, double x, double y, const Look& look) {
    draw(image, image.boxAt(0, 0), x, y, look);
}

void Graphics::draw(const Image& image, Rect part, double x, double y, const Look& look) {
    const Rect source = intersection(part, image.boxAt(0, 0));
    if (!(source.w > 0 && source.h > 0)) return;
    const Rect box{source.x - part.x, source.y - part.y, source.w, source.h};
    const Transform place = impl_->placing(x, y, look);
    Painter& painter = impl_->onCanvas();
    if (!painter.canSee(place, box)) return;
    Image::Data& data = *image.data();
    Texture texture = data.single(painter);
    texture.isOpaque = texture.isOpaque || data.isOpaque(data.texels(source));
    painter.paint(texture, data.texels(source), place, box, impl_->layer().tinted(look.color));
}

void Graphics::tile(const Image& image, Rect area, Vec2 anchor) {
    area = intersection(area, visibleArea());
    if (!image || !(area.w > 0 && area.h > 0)) return;
    Painter& painter = impl_->onCanvas();
    Image::Data& data = *image.data();
    const Texture& patch = data.repeated(painter);
    const double w = patch.width * data.zoom, h = patch.height * data.zoom;

    // The corner of the last copy that begins before the area.
    const auto start = [](double edge, double from, double side) {
        const double corner = snapped(std::fmod(from, side));
        return corner + std::floor((edge - corner) / side) * side;
    };
    const double left = start(area.x, anchor.x, image.w()), top = start(area.y, anchor.y, image.h());
    const double columns = std::ceil((area.x + area.w - left) / w), rows = std::ceil((area.y + area.h - top) / h);
    if (!(columns * rows >= 1 && columns * rows <= mostPatches)) return;

    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const Rect whole{left + column * w, top + row * h, w, h};
            const Rect box = intersection(whole, area);
            painter.paint(patch, data.texels({box.x - whole.x, box.y - whole.y, box.w, box.h}), impl_->layer().place,
                          box, impl_->layer().tint);
        }
    }
}

}  // namespace k7
