// The screen under a window, asked of the X server itself: SDL keeps the sizes that it read at start.

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include "platform/detail/windowImpl.hpp"

namespace k7 {

SDL_Rect screenOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return knownScreenOf(window);
    Display* display = info.info.x11.display;
    const ::Window root = DefaultRootWindow(display);

    // The monitor under the window's centre, or else the first one.
    SDL_Point centre;
    int width = 0, height = 0;
    SDL_GetWindowPosition(window, &centre.x, &centre.y);
    SDL_GetWindowSize(window, &width, &height);
    centre = {centre.x + width / 2, centre.y + height / 2};
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display, root, True, &count);
    SDL_Rect screen{};
    for (int i = 0; i < count; ++i) {
        const SDL_Rect bounds{monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height};
        if (i == 0 || SDL_PointInRect(&centre, &bounds)) screen = bounds;
    }
    if (monitors) XRRFreeMonitors(monitors);
    if (screen.w > 0 && screen.h > 0) return screen;

    // A server without monitors to tell has one screen.
    ::Window ignored;
    int x = 0, y = 0;
    unsigned int w = 0, h = 0, border = 0, depth = 0;
    if (!XGetGeometry(display, root, &ignored, &x, &y, &w, &h, &border, &depth)) return knownScreenOf(window);
    return {0, 0, static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace k7
