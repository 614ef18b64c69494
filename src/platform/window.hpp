#pragma once

#include <memory>
#include <string>

#include "platform/geometry.hpp"

namespace k7 {

struct WindowConfig {
    std::string title;
    int width = 0, height = 0;
    /// Fullscreen over the screen in the mode that it has; a window when that is refused.
    bool fullscreen = false;
    /// A PNG's path under the asset root, or empty.
    std::string icon = {};
    /// Needs no display, and is not opened at all until something is drawn.
    bool offscreen = false;
};

/// Where a canvas stands in the window when it is scaled evenly and centred between bars.
struct CanvasFit {
    double scale = 1, canvasX = 0, canvasY = 0;
    Vec2 toCanvas(Vec2 point) const { return {(point.x - canvasX) / scale, (point.y - canvasY) / scale}; }
    Vec2 toWindow(Vec2 point) const { return {point.x * scale + canvasX, point.y * scale + canvasY}; }
};

CanvasFit fitCanvas(Vec2 canvas, Vec2 window);

class Window {
public:
    /// Throws PlatformError when there is no display.
    Window(WindowConfig config, std::string assetRoot);
    ~Window();

    Vec2 size() const;
    void resize(int width, int height);
    bool isFullscreen() const;
    void setFullscreen(bool on);
    /// Tells the window that it or its screen may have changed: its picture is drawn anew, and a fullscreen window is
    /// laid over its screen again if the screen now has another size or place. Cheap enough for now and then.
    void noticeChange();
    /// A hardware cursor from a PNG under the asset root, its tip at the top left.
    void setCursor(const std::string& path);
    /// On a touch device this brings up the keyboard.
    void startTextInput();

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace k7
