#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.hpp"

namespace k7 {

inline constexpr int leftButton = 1;

struct InputEvent {
    enum class Kind { mouseMoved, mousePressed, mouseReleased, wheel, keyPressed, keyReleased, text };

    Kind kind;
    /// The pointer in window pixels; for the wheel its steps, with y above 0 away from the player.
    Vec2 at = {};
    /// 1 left, 2 right, 3 middle.
    int button = 0;
    /// A key's name in lower case ("escape", "return", "backspace", "up", "space", "w"), or the typed UTF-8 text.
    std::string text = {};
};

/// What is held down, and where the pointer is.
class Input {
public:
    void apply(const InputEvent& event);

    Vec2 pointer() const { return pointer_; }
    bool isMouseDown() const { return isMouseDown_; }
    bool isKeyDown(std::string_view key) const;

private:
    Vec2 pointer_{-1000, -1000};
    bool isMouseDown_ = false;
    std::vector<std::string> keys_;
};

}  // namespace k7
