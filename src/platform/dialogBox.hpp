#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics.hpp"

namespace k7 {

struct Dialog {
    std::string text;
    std::string title = {};
    /// The style's text colour unless given.
    std::optional<Color> titleColor = {};
    Image image = {};
};

struct DialogStyle {
    Font font;
    Vec2 viewport;
    /// The inner margins: x at the sides, y above and below.
    Vec2 margin;
    Color textColor, boxColor;
};

/// One box at a time along the bottom of the viewport, as tall as its text needs. The text is wrapped and typed out.
class DialogBox {
public:
    explicit DialogBox(DialogStyle style) : style_(std::move(style)) {}

    /// Replaces the open box, if any.
    void show(Dialog dialog);
    void close() { activeDialog_.reset(); }
    bool isOpen() const { return activeDialog_.has_value(); }
    const DialogStyle& style() const { return style_; }
    const std::optional<Dialog>& activeDialog() const { return activeDialog_; }
    bool isTyping() const;
    /// Shows the rest of the text at once.
    void finishTyping();

    void update(double dt);
    void draw(Graphics& graphics) const;

    /// Called every few letters while the text is typed out.
    std::function<void()> onType;

private:
    /// The side of the square kept for the picture; 0 without one.
    double pictureSide() const;
    double textLeft() const;

    DialogStyle style_;
    std::optional<Dialog> activeDialog_;
    std::vector<std::string> lines_;
    double typed_ = 0, letters_ = 0;
};

}  // namespace k7
