#pragma once

#include <SDL.h>

#include <memory>

#include "platform/window.hpp"

namespace k7 {

struct Window::Impl {
    Impl(WindowConfig how, std::string root) : config(std::move(how)), assetRoot(std::move(root)) {}
    ~Impl();

    /// Opens the window, unless it is open. Throws PlatformError.
    void open();

    /// Its size and `fullscreen` are what an offscreen window pretends to have; the size is also the one to which a
    /// real window comes back from fullscreen.
    WindowConfig config;
    std::string assetRoot;
    bool hasVideo = false;
    SDL_Window* window = nullptr;
    SDL_Cursor* cursor = nullptr;
    /// Textures watch this, since the renderer frees those that are left when it goes.
    std::shared_ptr<SDL_Renderer> renderer;
};

}  // namespace k7
