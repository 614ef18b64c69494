// The screen under a window, asked of the X server itself: SDL keeps the sizes that it read at start.

#include <SDL_syswm.h>
#include <X11/Xatom.h>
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

SDL_Rect usableAreaOf(SDL_Window* window) {
    const SDL_Rect screen = screenOf(window);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return screen;
    // A window manager tells the area that its panels leave, over all of its screens, for each desktop: the first
    // desktop's stands for all.
    Display* display = info.info.x11.display;
    const Atom workArea = XInternAtom(display, "_NET_WORKAREA", True);
    if (workArea == None) return screen;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    SDL_Rect area = screen;
    if (XGetWindowProperty(display, DefaultRootWindow(display), workArea, 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 4) {
        // Xlib hands 32-bit values over as longs.
        const auto* values = reinterpret_cast<const long*>(data);
        const SDL_Rect given{static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                             static_cast<int>(values[3])};
        SDL_Rect both;
        if (SDL_IntersectRect(&screen, &given, &both)) area = both;
    }
    if (data) XFree(data);
    return area;
}

}  // namespace k7
