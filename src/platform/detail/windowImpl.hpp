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

    /// Its size and `fullscreen` are what an offscreen window pretends to have; the size is also the one to which a
    /// real window comes back from fullscreen.
    WindowConfig config;
    std::string assetRoot;
    SDL_Window* window = nullptr;
    SDL_Cursor* cursor = nullptr;
    bool isFullscreenDue = false;
    /// Textures watch this, since the renderer frees those that are left when it goes.
    std::shared_ptr<SDL_Renderer> renderer;
};

}  // namespace k7
