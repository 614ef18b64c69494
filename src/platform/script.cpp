/*
 * Drives nested coroutines as one: `resume` steps the innermost script until one waits, the
 * outermost ends, or an error reaches the top.
 */
#include "platform/script.hpp"

namespace k7 {

double Script::resume() {
    Handle current = handle_;
    while (handle_ && !handle_.done()) {
        while (current.promise().inner) current = current.promise().inner;
        current.resume();
        promise_type& state = current.promise();
        if (!current.done()) {
            if (!state.inner) return state.pause;
        } else if (state.outer) {
            // The outer goes on at once, and its `await_resume` rethrows any error.
            current = state.outer;
            current.promise().inner = {};
        } else if (state.error) {
            std::rethrow_exception(state.error);
        }
    }
    return -1;
}

}  // namespace k7
