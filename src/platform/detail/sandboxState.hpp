#pragma once

#include <chrono>
#include <deque>
#include <lua.hpp>

#include "platform/sandbox.hpp"

namespace k7 {

struct Sandbox::State : std::enable_shared_from_this<State> {
    explicit State(SandboxLimits given);
    ~State();
    static State& of(lua_State* lua);

    /// Runs the work under the limits, and gives the message of the script error that ended it, if any.
    /// A call from outside may be given less time than the limits give.
    std::optional<std::string> protect(const std::function<void()>& work, double seconds = 1e300);
    /// Books work, in instructions. Raises a script error once the budget or the time is used up, and from then on at
    /// every step until the call from outside has ended.
    void spend(double instructions);

    const SandboxLimits limits;
    std::size_t memoryUsed = 0;
    double instructionsLeft = 0, seconds = 0;
    std::chrono::steady_clock::time_point start;
    /// Whether the clock stopped the call from outside.
    bool isOutOfTime = false;
    int depth = 0;
    /// A deque, since the script's closures point at them.
    std::deque<Binding> bindings;
    lua_State* const lua;
};

/// An argument that must be a text or a number.
inline std::string_view textAt(lua_State* lua, int index) {
    std::size_t size = 0;
    const char* bytes = luaL_checklstring(lua, index, &size);
    return {bytes, size};
}

/// Opens the libraries that a script may use, with every way around the limits closed.
void openSafeLibraries(lua_State* lua);

/// At most how many steps matching the pattern at every place of the subject can take.
double patternCost(std::string_view subject, std::string_view pattern);

}  // namespace k7
