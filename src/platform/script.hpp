#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace k7 {

/// A timed sequence, run by `Timer::script`. Inside, `co_await wait(seconds)` pauses and `co_await other()` plays
/// another script to its end.
///
/// Write one as a function with by-value parameters, never as a capturing lambda: the captures would not live through
/// the first wait.
class [[nodiscard]] Script {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        /// The script that this one is being played from, and the one being played from this.
        Handle outer, inner;
        double pause = 0;
        std::exception_ptr error;

        Script get_return_object() { return Script(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Script(Script&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Script& operator=(Script&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Script() {
        if (handle_) handle_.destroy();
    }

    /// Runs to the next wait and gives its length, or a negative number once the script has ended.
    double resume();

    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle outer) const noexcept {
        outer.promise().inner = handle_;
        handle_.promise().outer = outer;
    }
    void await_resume() const {
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    }

private:
    explicit Script(Handle handle) : handle_(handle) {}
    Handle handle_;
};

struct [[nodiscard]] Wait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Script::Handle script) const noexcept { script.promise().pause = seconds; }
    void await_resume() const noexcept {}
};

inline Wait wait(double seconds) {
    return {seconds > 0 ? seconds : 0};
}

}  // namespace k7
