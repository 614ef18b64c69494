#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/detail/painter.hpp"
#include "platform/detail/textCache.hpp"

namespace k7 {

struct Graphics::Impl {
    /// What `push` has put in force.
    struct Layer {
        Transform place;
        Color tint = white;

        Color tinted(Color color) const;
    };

    Impl(Window& owner, std::string root, Vec2 canvas)
        : window(owner), assetRoot(std::move(root)), canvasSize(canvas), painter(owner) {}

    /// The painter, aimed at the canvas.
    Painter& onCanvas();
    /// Hands what the frame drew on the canvas to the renderer, unless it is the last frame's again.
    void finishCanvas();
    /// Puts the canvas on the target as `presentation` says; an empty target is the window. Unless it is `needed`,
    /// the target is left as it is when the same is put on it again. Tells whether anything was drawn.
    bool compose(const Texture& target, bool isNeeded);
    bool composeIntoScreen(bool isNeeded);
    const Layer& layer() const { return layers.back(); }
    Transform placing(double x, double y, const Look& look) const {
        return layer().place * Transform::placing(x, y, look);
    }

    Window& window;
    std::string assetRoot;
    Vec2 canvasSize;
    Painter painter;
    /// `screen` holds the picture of an offscreen window, and a real window's for a screenshot.
    Texture canvas, screen;
    bool isOnCanvas = false;
    /// What was last drawn on each target, to see a frame that is the same as the one before.
    Drawing lastOnCanvas, lastOnWindow, lastOnScreen;
    long framesDrawn = 0;
    /// The canvas has changed since it was last presented.
    bool isCanvasUnshown = false;
    Presentation presentation;
    std::vector<Layer> layers{1};

    std::map<std::string, Image> images;
    std::map<std::pair<std::string, int>, Font> fonts;
    TextCache texts;
};

}  // namespace k7
