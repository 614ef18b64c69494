/*
 * Folds events one by one into lasting state, which wheel and text events leave unchanged.
 */
#include "platform/input.hpp"

#include <algorithm>

namespace k7 {

void Input::apply(const InputEvent& event) {
    using enum InputEvent::Kind;
    switch (event.kind) {
        case mousePressed:
        case mouseReleased:
            if (event.button == leftButton) isMouseDown_ = event.kind == mousePressed;
            // A press or release of any button, not just the left, also moves the pointer.
            [[fallthrough]];
        case mouseMoved:
            pointer_ = event.at;
            break;
        case keyPressed:
            // A repeated press of a held key adds nothing, so each name is listed once.
            if (!isKeyDown(event.text)) keys_.push_back(event.text);
            break;
        case keyReleased:
            std::erase(keys_, event.text);
            break;
        case wheel:
        case text:
            break;
    }
}

bool Input::isKeyDown(std::string_view key) const {
    return std::ranges::find(keys_, key) != keys_.end();
}

}  // namespace k7
