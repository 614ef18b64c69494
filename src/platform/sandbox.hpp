#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/image.hpp"

struct lua_State;

namespace k7 {

/// Memory that several sandboxes draw on together, within its own ceiling and that of the pool it draws on in turn.
class MemoryPool {
public:
    explicit MemoryPool(std::size_t bytes, std::shared_ptr<MemoryPool> parent = {})
        : bytes_(bytes), parent_(std::move(parent)) {}

    /// False, and nothing taken, when this pool or one above it has no room.
    bool take(std::size_t bytes);
    void give(std::size_t bytes);
    std::size_t used() const { return used_; }
    /// How often this pool itself had no room.
    int refusals() const { return refusals_; }

private:
    std::size_t bytes_, used_ = 0;
    int refusals_ = 0;
    std::shared_ptr<MemoryPool> parent_;
};

struct SandboxLimits {
    std::size_t memoryBytes = 16 << 20;
    /// For each call from outside, with all that it calls in turn. Work is counted in the script's instructions, and
    /// what the libraries do for it in instructions too: each byte that it builds or compares, each value that it
    /// hands on, and each step of matching, moving or sorting, costs a share of one. So the same script stops at the
    /// same place on every machine.
    double instructions = 5e6;
    /// A far guard only, for whatever no count sees, and far enough that counted work on a slow and busy machine
    /// never meets it. The time that definitions take is not its concern.
    double seconds = 3;
    /// Where the memory comes from, if it is shared with other sandboxes.
    std::shared_ptr<MemoryPool> pool = {};
};

/// A Lua 5.4 world for a script that nobody vouches for. It holds the pure parts of the base, string, table and math
/// libraries, and whatever is defined here.
class Sandbox {
public:
    struct State;

    /// One of the script's functions. It keeps the world alive, and may outlive the `Sandbox`.
    class Function {
        static constexpr double limitless = 1e300;

    public:
        struct Reference;

        Function() = default;
        explicit Function(std::shared_ptr<Reference> reference) : reference_(std::move(reference)) {}

        struct Outcome {
            /// The message, when the function failed or overran a limit.
            std::optional<std::string> error;
            /// Whether it was stopped by the far guard rather than by its count or an error of its own.
            bool isOutOfTime = false;
            /// The work it did, counted as the limits count it.
            double instructions = 0;
        };

        /// Without arguments. Gives the message when the function fails or overruns a limit.
        [[nodiscard]] std::optional<std::string> call() const { return call(limitless).error; }
        /// With fewer instructions than the limits give, when `instructions` is less. A call from inside another
        /// keeps to the outer call's count.
        [[nodiscard]] Outcome call(double instructions) const;
        explicit operator bool() const { return reference_ != nullptr; }

    private:
        std::shared_ptr<Reference> reference_;
    };

    /// The arguments of a call from the script, counted from 1. Reading one of the wrong kind is a script error.
    class Call {
    public:
        explicit Call(lua_State* lua);

        int count() const { return count_; }
        bool has(int index) const;
        bool isNumber(int index) const;
        /// Never NaN.
        double number(int index) const;
        std::string_view text(int index) const;
        /// As `tostring` has it, whatever its kind.
        std::string describe(int index) const;
        const Image& image(int index) const;
        Function optionalFunction(int index) const;

        /// Returns a handle to the script. The picture must stay where it is for as long as the world lives.
        void give(const Image& image);

    private:
        lua_State* lua_;
        int count_;
    };

    /// A `std::exception` from it becomes a script error. It must not keep a `Function`, or the world would never end.
    using Binding = std::function<void(Call&)>;

    /// The seed is that of `math.random`.
    Sandbox(SandboxLimits limits, std::uint64_t seed);

    void define(const char* name, Binding binding);
    /// A table that the script gets with `require(name)`. Its methods are called with a colon, and do not count the
    /// table among their arguments.
    void defineModule(const char* name, const std::vector<std::pair<const char*, Binding>>& methods);

    struct Compiled {
        Function chunk;
        std::string error;
    };
    /// Source text only, never bytecode.
    Compiled compile(std::string_view source, const std::string& name);
    /// Looking it up may run the script, as every call into it does: it counts, like a call.
    Function globalFunction(const char* name);
    /// What all calls into the world may still do together from now on, however they are made, besides each call's
    /// own limits: so much counted work and so long by the far guard.
    void allow(double instructions, double seconds);
    /// All the work that the world has done since it was made, counted as the limits count it.
    double spent() const;
    /// The time that all calls into the world have taken, as the far guard sees it: without what the definitions did.
    double secondsSpent() const;
    /// Whether the far guard has stopped a call since the last `allow`.
    bool hasMetFarGuard() const;
    /// Frees what the script no longer holds, so that its memory is what it keeps.
    void collectGarbage();

private:
    std::shared_ptr<State> state_;
};

}  // namespace k7
