#include "platform/window.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "platform/detail/bitmap.hpp"
#include "platform/detail/page.hpp"
#include "platform/detail/windowImpl.hpp"
#include "platform/error.hpp"

namespace k7 {
namespace {

[[noreturn]] void fail(std::string_view what) {
    throw PlatformError(fmt::format("{}: {}", what, SDL_GetError()));
}

/// The canvas on the page in the device's pixels, so that the picture stays sharp at any pixel ratio; but no more of
/// them than the game's own picture has, which the page then enlarges without smoothing, as the game would: a phone's
/// many pixels would cost much and show nothing more.
Vec2 pagePixels(const WindowConfig& config) {
    const Vec2 pixels = page::canvasPixels();
    if (pixels.x < 1 || pixels.y < 1) return {1.0 * config.width, 1.0 * config.height};
    const double enlarged = std::min(pixels.x / config.width, pixels.y / config.height);
    if (enlarged <= 1) return pixels;
    return {std::round(pixels.x / enlarged), std::round(pixels.y / enlarged)};
}

}  // namespace

Window::Impl::~Impl() {
    renderer.reset();
    if (cursor) SDL_FreeCursor(cursor);
    if (window) SDL_DestroyWindow(window);
}

void Window::Impl::connect() const {
    if (config.offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The page's own keys (reload, zoom, the developer tools) stay the browser's.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open the display");
}

SDL_Window* Window::Impl::open() {
    if (renderer) return window;
    connect();
    const Vec2 size = pagePixels(config);
    if (!window) {
        window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                  static_cast<int>(size.x), static_cast<int>(size.y), SDL_WINDOW_OPENGL);
    }
    if (!window) fail("cannot open a window");
    SDL_Renderer* made = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!made) fail("cannot draw with WebGL");
    renderer.reset(made, SDL_DestroyRenderer);
    return window;
}

/// A page cannot take the full screen unasked: the game fills the tab, and the player's switch asks for more.
void Window::Impl::shown() {
    if (!window) return;
    // The page may have been resized or the device turned since the last frame.
    const Vec2 size = pagePixels(config);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width != size.x || height != size.y) {
        SDL_SetWindowSize(window, static_cast<int>(size.x), static_cast<int>(size.y));
    }
}

Window::Window(WindowConfig config, std::string assetRoot)
    : impl_(std::make_unique<Impl>(std::move(config), std::move(assetRoot))) {
    if (!impl_->config.offscreen) impl_->connect();
}

Window::~Window() = default;

Vec2 Window::size() const {
    int width = impl_->config.width, height = impl_->config.height;
    if (!impl_->config.offscreen) SDL_GetWindowSize(impl_->open(), &width, &height);
    return {static_cast<double>(width), static_cast<double>(height)};
}

void Window::resize(int width, int height) {
    impl_->config.width = std::max(width, 1);
    impl_->config.height = std::max(height, 1);
}

bool Window::isFullscreen() const {
    if (impl_->config.offscreen) return impl_->config.fullscreen;
    return page::isFullscreen();
}

void Window::setFullscreen(bool on) {
    impl_->config.fullscreen = on;
    if (!impl_->config.offscreen) page::setFullscreen(on);
}

void Window::setCursor(const std::string& path) {
    const std::string file = impl_->assetRoot + "/" + path;
    readPngSize(file);
    if (impl_->config.offscreen) return;
    SDL_Cursor* cursor = SDL_CreateColorCursor(decodePngAtCanvasSize(file).get(), 0, 0);
    if (!cursor) return;
    SDL_SetCursor(cursor);
    if (impl_->cursor) SDL_FreeCursor(impl_->cursor);
    impl_->cursor = cursor;
}

void Window::startTextInput() {
    if (impl_->config.offscreen) return;
    SDL_StartTextInput();
    if (page::hasCoarsePointer()) page::showKeyboard();
}

}  // namespace k7
