// The monitor under a window, asked of Windows itself: SDL keeps the sizes that it read at start.

#include <SDL_syswm.h>
#include <windows.h>

#include "platform/detail/windowImpl.hpp"

namespace k7 {

SDL_Rect screenOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to learn which layout of info the caller was built with, so it must
    // be set before SDL_GetWindowWMInfo, which fails without it.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return knownScreenOf(window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(info.info.win.window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return knownScreenOf(window);
    }
    const RECT& bounds = monitor.rcMonitor;
    // A RECT holds edges, not sizes, hence the subtractions. A monitor to the left of the primary
    // one, with edges at -1920 and 0, gives x -1920 and width 1920.
    return {static_cast<int>(bounds.left), static_cast<int>(bounds.top), static_cast<int>(bounds.right - bounds.left),
            static_cast<int>(bounds.bottom - bounds.top)};
}

SDL_Rect usableAreaOf(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WINDOWS) return knownScreenOf(window);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(info.info.win.window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        return knownScreenOf(window);
    }
    // What the taskbar leaves.
    const RECT& bounds = monitor.rcWork;
    // With a taskbar 40 pixels high along the bottom of a 1920 by 1080 monitor, the height comes
    // out as 1040.
    return {static_cast<int>(bounds.left), static_cast<int>(bounds.top), static_cast<int>(bounds.right - bounds.left),
            static_cast<int>(bounds.bottom - bounds.top)};
}

}  // namespace k7
