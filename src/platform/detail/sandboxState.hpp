#pragma once

#include <sandboxHooks.h>
#include <chrono>
#include <deque>
#include <lua.hpp>

#include "platform/detail/patternCost.hpp"
#include "platform/sandbox.hpp"

namespace k7 {

struct Sandbox::State : std::enable_shared_from_this<State> {
    explicit State(SandboxLimits given);
    ~State();
    static State& of(lua_State* lua);

    /// Runs the work under the limits, and gives the message of the script error that ended it, if any.
    /// A call from outside may be given fewer instructions than the limits give.
    std::optional<std::string> protect(const std::function<void()>& work, double instructions = 1e300);
    /// Books work, in instructions, with what has been built since. Raises a script error once the count or the far
    /// guard is used up, and from then on at every step until the call from outside has ended; and at once when no
    /// call from outside is under way, for then nothing books the work.
    void spend(double instructions);
    /// All the work done so far, the call under way included.
    double workDone() const;
    /// Runs some of the script's code from inside a binding, so that its time counts as the script's.
    void runFromBinding(const std::function<void()>& work);

    const SandboxLimits limits;
    std::size_t memoryUsed = 0;
    /// Of the call from outside that is under way: its count, what is left of it, and what it has built since the
    /// last booking.
    double instructionsGiven = 0, instructionsLeft = 0;
    std::size_t bytesBuilt = 0;
    /// What the engine has done inside its instructions since the last booking, in steps: the links of a chain of
    /// metamethods, the slots that `next` passes over and that a growing table moves, the bytes that comparisons and
    /// numerals read.
    struct Meter : k7LuaMeter {
        State* state;
    } meter;
    /// Instructions between two bookings by the hook.
    int every = 0;
    bool isStopping = false;
    double seconds = 0;
    /// When the call from outside began, as the far guard sees it: moved on by the time that bindings took of their
    /// own, without the script's code that they ran.
    std::chrono::steady_clock::time_point start;
    /// Since when the binding under way has been doing its own work.
    std::chrono::steady_clock::time_point bindingSince;
    /// Whether the far guard stopped the call from outside.
    bool isOutOfTime = false;
    /// For all calls from outside together.
    double allowance = 1e300, secondsAllowed = 1e300, spent = 0, secondsSpent = 0;
    bool hasMetFarGuard = false;
    int depth = 0;
    /// A deque, since the script's closures point at them.
    std::deque<Binding> bindings;
    lua_State* const lua;
};

/// So many steps of a library's own loop, or bytes that it builds, count as one instruction.
inline constexpr double stepsPerInstruction = 10;

/// An argument that must be a text or a number.
inline std::string_view textAt(lua_State* lua, int index) {
    std::size_t size = 0;
    const char* bytes = luaL_checklstring(lua, index, &size);
    return {bytes, size};
}

/// Opens the libraries that a script may use, with every way around the limits closed.
void openSafeLibraries(lua_State* lua);

}  // namespace k7
