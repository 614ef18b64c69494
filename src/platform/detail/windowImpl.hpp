#pragma once

#include <SDL.h>

#include <memory>

#include "platform/window.hpp"

namespace k7 {

struct Window::Impl {
    Impl(WindowConfig how, std::string root) : config(std::move(how)), assetRoot(std::move(root)) {}
    ~Impl();

    /// Reaches the display. Throws PlatformError.
    void connect() const;
    /// Opens the window, once. That is slow, so it is put off until something needs it. Throws PlatformError.
    SDL_Window* open();
    /// After the first frame has been shown.
    void shown();
    /// Goes fullscreen over the screen as it is now, or back to a window when that is refused.
    void cover();
    /// Back to a window of the configured size, or the largest of its shape that fits the screen.
    void uncover();
    /// Lays a fullscreen window over its screen again when the screen has changed its size or place. Cheap enough to
    /// be called whenever the window or the display may have changed, and now and then besides.
    void followScreen();

    /// Its size and `fullscreen` are what an offscreen window pretends to have; the size is also the one to which a
    /// real window comes back from fullscreen.
    WindowConfig config;
    std::string assetRoot;
    SDL_Window* window = nullptr;
    SDL_Cursor* cursor = nullptr;
    bool isFullscreenDue = false;
    /// Fullscreen, whether SDL's own or a window without a border over the screen.
    bool isCovering = false;
    /// The screen as it was when the window was laid over it, or fitted to it.
    SDL_Rect coveredScreen{};
    /// What the window shows may be gone, so the next frame must be drawn even if it is the same as the last.
    bool isPictureStale = true;
    /// Textures watch this, since the renderer frees those that are left when it goes.
    std::shared_ptr<SDL_Renderer> renderer;
};

/// Where the window's screen lies, as the system has it now: SDL reads its displays once, and on some systems does not
/// hear of a change. Each system has its own way to ask.
SDL_Rect screenOf(SDL_Window* window);
/// The part of that screen that the system's panels leave for windows, or else the whole screen.
SDL_Rect usableAreaOf(SDL_Window* window);
/// The bounds of the window's display as SDL read them.
SDL_Rect knownScreenOf(SDL_Window* window);

}  // namespace k7
