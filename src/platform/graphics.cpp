// The frame: the canvas, its way to the window, and what `push` puts in force.

#include "platform/graphics.hpp"

#include <SDL_image.h>
#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/detail/graphicsImpl.hpp"
#include "platform/detail/windowImpl.hpp"
#include "platform/error.hpp"

namespace k7 {

Color Screenshot::at(int x, int y) const {
    const std::size_t first = (static_cast<std::size_t>(y) * width + x) * 4;
    const auto part = [&](int index) { return pixels.at(first + index) / 255.0; };
    return {part(0), part(1), part(2), part(3)};
}

void Screenshot::savePng(const std::string& path) const {
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(pixels.data()), width, height,
                                                             32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        throw PlatformError(fmt::format("cannot write {}: {}", path, SDL_GetError()));
    }
}

Color Graphics::Impl::Layer::tinted(Color color) const {
    const auto times = [](double a, double b) { return a * std::clamp(b, 0.0, 1.0); };
    return {times(tint.r, color.r), times(tint.g, color.g), times(tint.b, color.b), times(tint.a, color.a)};
}

Painter& Graphics::Impl::onCanvas() {
    if (!canvas) canvas = painter.newTarget(canvasSize);
    if (!std::exchange(isOnCanvas, true)) painter.aimAt(canvas, canvasSize);
    return painter;
}

void Graphics::Impl::finishCanvas() {
    if (!canvas) onCanvas();
    if (std::exchange(isOnCanvas, false) && painter.commit(lastOnCanvas, false)) isCanvasUnshown = true;
}

bool Graphics::Impl::compose(const Texture& target, bool isNeeded) {
    const Presentation& how = presentation;
    const Rect whole{0, 0, canvasSize.x, canvasSize.y};
    const Vec2 size = window.size();
    const Transform place = Transform::placing(how.x, how.y, {.r = how.r, .sx = how.scale, .sy = how.scale});
    painter.aimAt(target, size);
    // Without a graphics card, clearing the whole window costs a fifth of a core. Where the canvas covers its place,
    // only the bars beside it are filled, on the very pixel edges at which the canvas is put.
    const Vec2 a = place({0, 0}), b = place({whole.w, whole.h});
    if (place.isUpright() && std::isfinite(a.x + a.y + b.x + b.y) && toPixel(how.tint).a == 255 &&
        toPixel(how.background).a == 255) {
        const auto edge = [](double at, double most) { return std::clamp(snapped(at), 0.0, most); };
        const double left = edge(std::min(a.x, b.x), size.x), right = edge(std::max(a.x, b.x), size.x);
        const double top = edge(std::min(a.y, b.y), size.y), bottom = edge(std::max(a.y, b.y), size.y);
        for (const Rect bar : {Rect{0, 0, size.x, top}, Rect{0, bottom, size.x, size.y - bottom},
                               Rect{0, top, left, bottom - top}, Rect{right, top, size.x - right, bottom - top}}) {
            const std::array<Vec2, 4> corners{
                {{bar.x, bar.y}, {bar.x + bar.w, bar.y}, {bar.x + bar.w, bar.y + bar.h}, {bar.x, bar.y + bar.h}}};
            if (bar.w > 0 && bar.h > 0) painter.fill(corners, {}, how.background);
        }
    } else {
        painter.clear(how.background);
    }
    painter.paint(canvas, whole, place, whole, how.tint);
    return painter.commit(target ? lastOnScreen : lastOnWindow, isNeeded);
}

bool Graphics::Impl::composeIntoScreen(bool isNeeded) {
    const Vec2 size = window.size();
    if (screen.width != size.x || screen.height != size.y) {
        screen = painter.newTarget(size);
        isNeeded = true;
    }
    return compose(screen, isNeeded);
}

Graphics::Graphics(Window& window, std::string assetRoot, int canvasWidth, int canvasHeight)
    : impl_(std::make_unique<Impl>(window, std::move(assetRoot), Vec2{1.0 * canvasWidth, 1.0 * canvasHeight})) {}

Graphics::~Graphics() = default;

void Graphics::beginFrame() {
    impl_->layers.resize(1);
}

// A frame that is the same as the last is not drawn again, nor shown: the window keeps its picture. Without a graphics
// card, that spares about a core for a screen whose backdrop moves by a pixel every second frame.
void Graphics::present(const Presentation& how) {
    Impl& self = *impl_;
    self.presentation = how;
    self.finishCanvas();
    const bool isCanvasChanged = std::exchange(self.isCanvasUnshown, false);
    Window::Impl& window = self.window.impl();
    if (window.config.offscreen) {
        if (self.composeIntoScreen(isCanvasChanged)) ++self.framesDrawn;
        SDL_RenderFlush(self.painter.renderer());
    } else if (self.compose({}, isCanvasChanged || window.isPictureStale)) {
        ++self.framesDrawn;
        window.isPictureStale = false;
        SDL_RenderPresent(self.painter.renderer());
        window.shown();
    }
}

long Graphics::framesDrawn() const {
    return impl_->framesDrawn;
}

Screenshot Graphics::screenshot() {
    Impl& self = *impl_;
    // A real window's picture is gone once it has been shown.
    if (!self.screen || !self.window.impl().config.offscreen) {
        self.finishCanvas();
        self.composeIntoScreen(true);
    }
    Screenshot shot{.width = self.screen.width, .height = self.screen.height};
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height * 4);
    self.finishCanvas();
    self.painter.aimAt(self.screen, {1.0 * shot.width, 1.0 * shot.height});
    if (SDL_RenderReadPixels(self.painter.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, shot.pixels.data(),
                             shot.width * 4) != 0) {
        throw PlatformError(fmt::format("cannot read the window's picture: {}", SDL_GetError()));
    }
    return shot;
}

void Graphics::finish() {
    if (!impl_->canvas) return;
    // Reading a pixel back has to wait for all that comes before.
    const SDL_Rect corner{0, 0, 1, 1};
    Pixel pixel;
    SDL_RenderReadPixels(impl_->painter.renderer(), &corner, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
}

void Graphics::push(double x, double y, const Look& look) {
    impl_->layers.push_back({impl_->placing(x, y, look), impl_->layer().tinted(look.color)});
}

void Graphics::pop() {
    if (impl_->layers.size() > 1) impl_->layers.pop_back();
}

Rect Graphics::visibleArea() const {
    return impl_->layer().place.inverse().around({0, 0, impl_->canvasSize.x, impl_->canvasSize.y});
}

Vec2 Graphics::canvasSize() const {
    return impl_->canvasSize;
}

}  // namespace k7
