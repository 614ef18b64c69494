/*
 * Breaks a dialog's text into lines once, when it is shown, then draws as many of their letters as
 * the time passed allows. `show` fills `lines_` and counts `letters_`, `update` moves `typed_` up
 * to that count, and `draw` shares it out over the lines. The plate is measured from the whole
 * text, so it keeps its size during typing. `pictureSide` and `textLeft` read the active dialog
 * and need an open box.
 */
#include "platform/dialogBox.hpp"

#include <algorithm>
#include <cmath>

#include "platform/strings.hpp"

namespace k7 {
namespace {

constexpr double lettersPerSecond = 50, lettersPerSound = 4;
/// Between the plate and the edges of the viewport.
constexpr double gap = 16;
constexpr double rim = 4, cornerRadius = 16, lineGap = 4, pictureMat = 8, leastMargin = 24;

/// How much of a paragraph goes on its first line: whole words, or as much as fits of one that is too long.
std::size_t firstLineLength(std::string_view paragraph, const Font& font, double width) {
    std::size_t fitting = 0;
    for (std::string_view rest = paragraph; !rest.empty();) {
        utf8Take(rest);
        const std::size_t length = paragraph.size() - rest.size();
        // The first letter is taken however narrow the width is; a length of 0 here would keep
        // `wrap` looping for ever.
        if (fitting > 0 && font.width(paragraph.substr(0, length)) > width) {
            // The search starts at the letter that did not fit, so a word that ends right before
            // it stays whole. With "go home" and room for "go ho", `fitting` is 5 and the blank at
            // 2 ends the line.
            const std::size_t blank = paragraph.rfind(' ', fitting);
            return blank != paragraph.npos && blank > 0 ? blank : fitting;
        }
        fitting = length;
    }
    return fitting;
}

std::vector<std::string> wrap(std::string_view text, const Font& font, double width) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t length = firstLineLength(text.substr(0, text.find('\n')), font, width);
        lines.emplace_back(text.substr(0, length));
        // Blanks at a break go to neither line. An empty paragraph has length 0 and still leaves
        // an empty line; taking its newline below moves the loop on.
        text.remove_prefix(std::min(text.find_first_not_of(' ', length), text.size()));
        if (text.starts_with('\n')) text.remove_prefix(1);
    }
    return lines;
}

}  // namespace

void DialogBox::show(Dialog dialog) {
    // Stored before wrapping, because `textLeft` depends on whether the new dialog has a picture.
    activeDialog_ = std::move(dialog);
    lines_ = wrap(activeDialog_->text, style_.font, style_.viewport.x - gap - style_.margin.x - textLeft());
    typed_ = letters_ = 0;
    for (const std::string& line : lines_) letters_ += static_cast<double>(utf8Length(line));
}

bool DialogBox::isTyping() const {
    // `close` leaves both counts as they were, so they mean something only while a box is open.
    return isOpen() && typed_ < letters_;
}

void DialogBox::finishTyping() {
    typed_ = letters_;
}

void DialogBox::update(double dt) {
    if (!isTyping()) return;
    const double soundsBefore = std::ceil(typed_ / lettersPerSound);
    typed_ = std::min(typed_ + lettersPerSecond * dt, letters_);
    // Rounding up gives a sound as soon as typing starts, then one whenever `typed_` passes 4, 8
    // and so on. A long frame that passes several still gives one.
    if (onType && std::ceil(typed_ / lettersPerSound) > soundsBefore) onType();
}

double DialogBox::pictureSide() const {
    return activeDialog_->image ? std::min(128.0, style_.viewport.x / 8) : 0;
}

double DialogBox::textLeft() const {
    const double side = pictureSide();
    // In a viewport 800 wide with side margins of 24, text starts at 40, or beside a picture at 16
    // + 24 + 100 + 16 + 24 = 180.
    return gap + style_.margin.x + (side > 0 ? side + 2 * pictureMat + style_.margin.x : 0);
}

void DialogBox::draw(Graphics& graphics) const {
    if (!isOpen()) return;
    const Dialog& dialog = *activeDialog_;
    const Font& font = style_.font;
    const double step = font.lineHeight() + lineGap;
    const double linesHeight = static_cast<double>(lines_.size()) * step - lineGap;
    const double titleHeight = dialog.title.empty() ? 0 : step + lineGap;

    // Wide margins give up some of their room to a title before the plate grows.
    const double height = std::max(std::max(linesHeight, pictureSide()) + 2 * style_.margin.y,
                                   titleHeight + linesHeight + 2 * std::min(style_.margin.y, leastMargin));
    const Rect plate{gap, style_.viewport.y - gap - height, style_.viewport.x - 2 * gap, height};
    graphics.fillRect(plate, style_.boxColor, cornerRadius);
    graphics.strokeRect({plate.x + 2 * rim, plate.y + 2 * rim, plate.w - 4 * rim, plate.h - 4 * rim}, style_.textColor,
                        cornerRadius - 2 * rim, rim);

    if (const Image& image = dialog.image) {
        const double side = pictureSide(), mat = side + 2 * pictureMat;
        const Rect frame{gap + style_.margin.x, std::floor(plate.centre().y - mat / 2), mat, mat};
        // Pictures are shrunk but never enlarged: with a side of 100, one of 400 by 200 is drawn
        // at 0.25, one of 50 by 50 at its own size.
        const double scale = std::min(1.0, side / std::max(image.w(), image.h()));
        // Dark outlines would be lost on the bare plate.
        graphics.fillRect(frame, style_.textColor.withAlpha(0.25), pictureMat);
        graphics.draw(image, frame.centre().x, frame.centre().y,
                      {.sx = scale, .sy = scale, .ox = image.w() / 2, .oy = image.h() / 2});
    }

    double y = std::floor(plate.centre().y - (titleHeight + linesHeight) / 2);
    graphics.print(font, dialog.title, textLeft(), y, {.color = dialog.titleColor.value_or(style_.textColor)});
    y += titleHeight;
    // What is left after one line goes to the next: 7.9 typed letters over lines of 5 and 4 show 5
    // and 2.
    auto left = static_cast<std::size_t>(typed_);
    for (const std::string& line : lines_) {
        const std::string_view shown = utf8Prefix(line, left);
        graphics.print(font, shown, textLeft(), y, {.color = style_.textColor});
        left -= utf8Length(shown);
        y += step;
    }
}

}  // namespace k7
