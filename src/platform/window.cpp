#include "platform/window.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/detail/bitmap.hpp"
#include "platform/detail/mutedStderr.hpp"
#include "platform/detail/windowImpl.hpp"
#include "platform/error.hpp"

namespace k7 {
namespace {

[[noreturn]] void fail(std::string_view what) {
    throw PlatformError(fmt::format("{}: {}", what, SDL_GetError()));
}

/// With no display to be found, SDL falls back on drivers that show nothing.
bool isBlindFallback() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return (driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && driver == asked);
}

/// Where a window of the configured size goes: centred on the part of its screen that no panel takes, at that size
/// where it fits there with its frame, or else at the largest size of the same shape that does.
SDL_Rect windowedPlace(SDL_Window* window, const WindowConfig& config) {
    const SDL_Rect area = usableAreaOf(window);
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) != 0) top = left = bottom = right = 0;
    const int roomW = area.w - left - right, roomH = area.h - top - bottom;
    int w = config.width, h = config.height;
    if (roomW > 0 && roomH > 0 && (w > roomW || h > roomH)) {
        // In whole steps of the shape, so that the canvas keeps its proportions exactly (16:9 steps for 1280x720).
        const int unit = std::gcd(w, h), stepW = w / unit, stepH = h / unit;
        const int steps = std::min(roomW / stepW, roomH / stepH);
        if (steps > 0) {
            w = stepW * steps;
            h = stepH * steps;
        } else {
            const double scale = std::min(static_cast<double>(roomW) / w, static_cast<double>(roomH) / h);
            w = std::max(1, static_cast<int>(w * scale));
            h = std::max(1, static_cast<int>(h * scale));
        }
    }
    return {area.x + left + (roomW - w) / 2, area.y + top + (roomH - h) / 2, w, h};
}

void placeWindowed(SDL_Window* window, const WindowConfig& config) {
    const SDL_Rect place = windowedPlace(window, config);
    SDL_SetWindowSize(window, place.w, place.h);
    SDL_SetWindowPosition(window, place.x, place.y);
}

void leaveFullscreen(SDL_Window* window, const WindowConfig& config) {
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_TRUE);
    placeWindowed(window, config);
}

/// Lays the window over the screen, which nobody else would do without a window manager.
void layOver(SDL_Window* window, const SDL_Rect& screen) {
    SDL_SetWindowSize(window, screen.w, screen.h);
    SDL_SetWindowPosition(window, screen.x, screen.y);
}

/// Takes the screen in the mode that it has, as the desktop's fullscreen does: the canvas is scaled anyway, no monitor
/// goes dark to switch, and nothing is put back on leaving. SDL reads the screens only at start, and another fullscreen
/// would put a mode back that the player may have changed since. When the screen has changed while the game ran, SDL
/// would size the window to the screen as it was, so the window only lies over it without a border, which looks the
/// same.
bool enterFullscreen(SDL_Window* window, const SDL_Rect& screen) {
    const SDL_Rect known = knownScreenOf(window);
    if (screen.w <= 0 || screen.h <= 0) return false;
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) SDL_SetWindowFullscreen(window, 0);
    layOver(window, screen);
    const bool isKnown = SDL_RectEquals(&screen, &known);
    SDL_SetWindowBordered(window, isKnown ? SDL_TRUE : SDL_FALSE);
    return !isKnown || SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

}  // namespace

SDL_Rect knownScreenOf(SDL_Window* window) {
    SDL_Rect bounds{};
    SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds);
    return bounds;
}

Window::Impl::~Impl() {
    renderer.reset();
    if (cursor) SDL_FreeCursor(cursor);
    if (window) SDL_DestroyWindow(window);
}

void Window::Impl::connect() const {
    if (config.offscreen) {
        // SDL draws with OpenGL offscreen only through EGL, which Windows lacks: there the window is a real one that
        // is never shown.
#ifndef _WIN32
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
#endif
        // Nobody reads an offscreen window's events, so Ctrl-C must not be turned into one.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // As the program's manifest declares: Windows leaves the window's pixels alone at any display scale, and the
    // canvas is fitted to the pixels that there are. Elsewhere the hint is not read.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    const MutedStderr muted;
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot open the display");
    if (!config.offscreen && isBlindFallback()) throw PlatformError("cannot open the display: none was found");
}

SDL_Window* Window::Impl::open() {
    if (renderer) return window;
    connect();
    // The display and the driver stay loaded until the program ends: Mesa leaks whenever it is unloaded.
    if (SDL_GL_LoadLibrary(nullptr) != 0) fail("cannot draw with OpenGL");
    // An offscreen window's picture is kept in a texture, so its own surface can be tiny.
    // A window that is to cover the screen is made at the screen's size: the driver takes the size of its first
    // picture from the window as it was made, and would show the first frame in a corner.
    SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width, config.height};
    if (config.offscreen) place.w = place.h = 16;
    const bool isToCover = !config.offscreen && config.fullscreen && SDL_GetDisplayBounds(0, &place) == 0;
    if (!window) {
        window = SDL_CreateWindow(config.title.c_str(), place.x, place.y, place.w, place.h,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }
    if (!window) fail("cannot open a window");
    const Uint32 vsync = config.offscreen ? 0 : SDL_RENDERER_PRESENTVSYNC;
    SDL_Renderer* made = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    if (!made) fail("cannot draw with OpenGL");
    renderer.reset(made, SDL_DestroyRenderer);
    if (config.offscreen) return window;

    if (!config.icon.empty()) SDL_SetWindowIcon(window, decodePngAtCanvasSize(assetRoot + "/" + config.icon).get());
    // Going fullscreen waits a tenth of a second for a window manager that may not be there, so the window first
    // shows its first frame over the whole screen, and goes fullscreen after it.
    if (isToCover) {
        layOver(window, screenOf(window));
    } else {
        placeWindowed(window, config);
        coveredScreen = screenOf(window);
    }
    isFullscreenDue = isToCover;
    SDL_ShowWindow(window);
    return window;
}

void Window::Impl::shown() {
    if (std::exchange(isFullscreenDue, false)) cover();
}

void Window::Impl::cover() {
    coveredScreen = screenOf(window);
    isCovering = enterFullscreen(window, coveredScreen);
    if (!isCovering) leaveFullscreen(window, config);
}

void Window::Impl::uncover() {
    isCovering = false;
    leaveFullscreen(window, config);
    coveredScreen = screenOf(window);
}

// Only a change of the screen moves the window: where a window manager places it otherwise, that is not fought. A
// window that no longer fits its screen, or fits it at a larger size again, takes the size that fits.
void Window::Impl::followScreen() {
    if (!window || isFullscreenDue) return;
    const SDL_Rect screen = screenOf(window);
    if (SDL_RectEquals(&screen, &coveredScreen)) return;
    if (isCovering) return cover();
    coveredScreen = screen;
    const SDL_Rect place = windowedPlace(window, config);
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width != place.w || height != place.h) placeWindowed(window, config);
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
    WindowConfig& config = impl_->config;
    config.width = std::max(width, 1);
    config.height = std::max(height, 1);
    if (!config.offscreen && !isFullscreen()) placeWindowed(impl_->window, config);
}

bool Window::isFullscreen() const {
    if (impl_->config.offscreen) return impl_->config.fullscreen;
    impl_->open();
    return impl_->isCovering || impl_->isFullscreenDue;
}

void Window::setFullscreen(bool on) {
    Impl& self = *impl_;
    self.config.fullscreen = on;
    if (on == isFullscreen()) return;
    self.isFullscreenDue = false;
    if (on) {
        self.cover();
    } else {
        self.uncover();
    }
}

void Window::noticeChange() {
    impl_->isPictureStale = true;
    impl_->followScreen();
}

void Window::setCursor(const std::string& path) {
    const std::string file = impl_->assetRoot + "/" + path;
    readPngSize(file);
    if (impl_->config.offscreen) return;
    // Where coloured cursors are refused, the system's own stays.
    SDL_Cursor* cursor = SDL_CreateColorCursor(decodePngAtCanvasSize(file).get(), 0, 0);
    if (!cursor) return;
    SDL_SetCursor(cursor);
    if (impl_->cursor) SDL_FreeCursor(impl_->cursor);
    impl_->cursor = cursor;
}

void Window::startTextInput() {
    if (!impl_->config.offscreen) SDL_StartTextInput();
}

}  // namespace k7

#ifdef __SANITIZE_ADDRESS__
/// The OpenGL driver's shader compiler keeps a thread-local block of its own on the main thread. This sanitizer guesses
/// the bounds of such a block from the 16 bytes before it whenever it starts 16 bytes past a page, and there they are
/// its own allocator's bookkeeping: the leak check at exit then scans a made-up range and crashes, in about one layout
/// of the heap in a hundred. Left untracked, the block is a heap block like any other, and leaks are found as before.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

/// With a real window, SDL asks D-Bus to hold off the screen saver, and that library keeps a buffer for good.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
#endif
