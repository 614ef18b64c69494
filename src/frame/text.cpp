/*
 * Draws texts in two steps: `place` or `centre` settles a `Line`, with its font, position, size
 * and look, and then `plain` or `outlined` prints it. Between the two steps a method can lay a
 * plate under the text, sized from the same `Line`, so that plate and letters agree even when the
 * text was shrunk. Plates have to be filled first, since later drawing covers earlier. Some
 * methods pass their text through `translate_` before measuring it, because the translation may
 * have another width.
 */
#include "frame/text.hpp"

#include <algorithm>
#include <cmath>

#include "platform/strings.hpp"

namespace k7 {

/// A text with its place and size settled.
struct Text::Line {
    // Only a view: the characters must outlive the `Line`. That is why the methods that translate
    // and then draw a plate first keep the translation in a local string.
    std::string_view text;
    const Font& font;
    // `w` is the width after shrinking, but `h` is the font's full height, so a plate stays
    // equally high however much its text was shrunk.
    double x, y, w, h;
    Look look;
};

// The fonts stand in the order of `Face`, whose value is the index into `fonts_`. The graphics
// must already exist, as the fonts are loaded through them here.
Text::Text(Modules& modules, Translate translate)
    : Module(modules),
      translate_(std::move(translate)),
      fonts_{m.graphics.newFont("assets/fonts/EditUndoModKavrel7.ttf", 70),
             m.graphics.newFont("assets/fonts/EditUndoModKavrel7.ttf", 45),
             m.graphics.newFont("assets/fonts/ukrpixel.ttf", 45),
             m.graphics.newFont("assets/fonts/arial/arialbd.ttf", 25)} {}

Text::Line Text::place(std::string_view text, double x, double y, TextStyle style) const {
    const Font& face = font(style.font);
    const double w = face.width(text), h = face.height(text);
    // Shrinks but never enlarges: with a `maxWidth` of 372, a text 744 wide gets the scale 0.5,
    // and one 300 wide keeps 1. The test for a positive limit makes 0 mean no limit.
    const double scale = style.maxWidth > 0 && w > style.maxWidth ? style.maxWidth / w : 1;
    // A shrunken text keeps its middle on the line.
    const Look look{.sx = scale, .sy = scale, .oy = (h - h / scale) / 2, .color = style.color};
    return {text, face, x, y, w * scale, h, look};
}

Text::Line Text::centre(std::string_view text, Band band, double y, TextStyle style) const {
    Line line = place(text, 0, y, style);
    // Uses the shrunken width, and rounds down to a whole pixel: a text 301 wide in the full band
    // gets 640 - 150.5 = 489.5, so 489. A text wider than its band sticks out on both sides.
    line.x = std::floor(band.x + band.w / 2 - line.w / 2);
    return line;
}

void Text::plain(const Line& line) const {
    m.graphics.print(line.font, line.text, line.x, line.y, line.look);
}

void Text::outlined(const Line& line, Color outline) const {
    m.graphics.printOutlined(line.font, line.text, line.x, line.y, outline, line.look);
}

// Measures the text untranslated and without a width limit, so the result fits a drawn text only
// if that shows the same words unshrunk.
double Text::centerCalculatorX(std::string_view text, Face face, Band band) const {
    return centre(text, band, 0, {.font = face}).x;
}

void Text::drawBorderTextCentered(std::string_view text, Band band, double y, TextStyle style) const {
    outlined(centre(translate_(text), band, y, style));
}

void Text::drawBorderTextCenteredWithBg(std::string_view text, Band band, double y, TextStyle style,
                                        Color plate) const {
    const std::string shown = translate_(text);
    const Line line = centre(shown, band, y, style);
    // The dark plate reaches 4 pixels beyond the inner one on every side, and so shows as a rim
    // around it.
    m.graphics.fillRect({line.x - 20, y - 2, line.w + 40, line.h + 8}, palette::plum, 4);
    m.graphics.fillRect({line.x - 16, y + 2, line.w + 32, line.h}, plate, 4);
    outlined(line);
}

void Text::drawTextCenteredHelperWithBg(std::string_view text, Band band, double y, TextStyle style,
                                        Color plate) const {
    const std::string shown = translate_(text);
    const Line line = centre(shown, band, y, style);
    m.graphics.fillRect({line.x - 16, y + 2, line.w + 32, line.h}, plate, 4);
    plain(line);
}

void Text::drawUI(std::string_view text, double x, double y, std::string_view desc, const Image& texture) const {
    const std::string shown = translate_(text);
    // Only the title is shrunk. The line below it keeps its full width, so the plate takes the
    // wider of the two and ends 30 pixels to the right of it.
    const Line title = place(shown, x, y, {.color = palette::greyGreen, .maxWidth = 372});
    const Line names = place(desc, x, y + 58, {.font = Face::hint, .color = palette::terracotta});
    m.graphics.fillRect({x - 96, y + 2, std::max(title.w, names.w) + 126, 102}, palette::plum, 32);
    m.graphics.draw(texture, x - 74, y + 20);
    outlined(title);
    plain(names);
}

void Text::drawUpgrades(std::string_view text, double x, double y, bool isBorder, double maxWidth) const {
    const std::string shown = translate_(text);
    const Line line = place(shown, x, y, {.maxWidth = maxWidth});
    // Adding the whole canvas width to the bar takes it past the right edge wherever on the canvas
    // the row starts.
    m.graphics.fillRect({x - 16, y + 16, line.w + (isBorder ? win_w : 64), 48}, palette::plum, 32);
    outlined(line);
}

void Text::drawBorderText(std::string_view text, double x, double y, TextStyle style) const {
    outlined(place(text, x, y, style));
}

// Goes round `place`, so the caller's look alone decides scale and origin, and no width limit
// applies.
void Text::drawBorderTextJumping(std::string_view text, double x, double y, Face face, const Look& look) const {
    m.graphics.printOutlined(font(face), text, x, y, palette::plum, look);
}

void Text::drawBorderTextWithBg(std::string_view text, double x, double y, TextStyle style) const {
    const Line line = place(text, x, y, style);
    m.graphics.fillRect({x - 16, y + 2, line.w + 64, line.h}, palette::plum);
    outlined(line);
}

void Text::drawBorderTextWithBgHint(std::string_view text, double x, double y, TextStyle style) const {
    const Line line = place(text, x, y, style);
    m.graphics.fillRect({x - 16, y + 2, line.w + 32, line.h}, palette::plum, 8);
    outlined(line);
}

void Text::drawBorderTextObj(std::string_view text, double x, double y, Color rim) const {
    outlined(place(text, x, y, {.color = palette::plum}), rim);
}

void Text::drawUICentered(std::string_view text, Band band, double y, TextStyle style) const {
    const Line line = centre(text, band, y, style);
    // The height of 66 is fixed and does not follow the style's font, unlike the width.
    m.graphics.fillRect({line.x - 64, y + 2, line.w + 128, 66}, palette::plum, 32);
    outlined(line);
}

namespace {
// Two columns of leaderboard rows must fit side by side, whatever names the server sends.
constexpr TextStyle topRowStyle{.color = palette::plum, .maxWidth = 368};
}  // namespace

void Text::drawUITop(std::string_view text, double x, double y, std::string_view desc, const Image& texture) const {
    // Takes its width from `calculateTopButtons`, which measures with the same `topRowStyle` as
    // the label below, so callers can rely on that method for the plate's real size. It is at most
    // 368 + 126 = 494; `desc` has no part in it.
    m.graphics.fillRect({x - 96, y + 16, calculateTopButtons(text), 80}, palette::cream, 16);
    m.graphics.draw(texture, x - 74, y + 24, {.sx = 0.5, .sy = 0.5});
    outlined(place(text, x, y, topRowStyle), palette::cream);
    drawPlainText(desc, x, y + 52, {.font = Face::hint, .color = palette::terracotta});
}

double Text::calculateTopButtons(std::string_view text) const {
    return place(text, 0, 0, topRowStyle).w + 126;
}

void Text::drawPlainText(std::string_view text, double x, double y, TextStyle style) const {
    plain(place(text, x, y, style));
}

void Text::drawTextWithoutBorder(std::string_view text, double x, double y, Face face) const {
    drawPlainText(text, x, y, {.font = face, .color = palette::plum});
}

void Text::drawTextCentered(std::string_view text, Band band, double y, Face face, double maxWidth) const {
    plain(centre(text, band, y, {.font = face, .color = palette::plum, .maxWidth = maxWidth}));
}

void Text::drawGamemapDesc(std::string_view text, double x, double y, Face face) const {
    const Line line = place(text, x, y, {.font = face});
    m.graphics.fillRect({x - 16, y + 2, line.w + 64, line.h}, palette::plum);
    plain(line);
}

void Text::drawProfileText(std::string_view text, double x, double y, Face face) const {
    const Line line = place(text, x, y, {.font = face, .color = palette::plum});
    m.graphics.fillRect({x - 16, y - 16, line.w + 20, line.h + 36}, palette::cream, 8);
    plain(line);
}

void Text::drawProfileTextSmall(std::string_view text, double x, double y, Face face) const {
    const Line line = place(text, x, y, {.font = face, .color = palette::plum});
    m.graphics.fillRect({x - 16, y, line.w + 32, line.h}, palette::cream, 8);
    plain(line);
}

// With a limit of 7, "one two three" becomes "one two " and "three ": 4 + 3 still fits, 8 + 5 does
// not. The blank after a word counts for the words that follow, but a line's last blank may pass
// the limit. A word longer than the limit is not cut, and runs of blanks shrink to one.
std::string wrapText(std::string_view text, std::size_t maxChars) {
    std::string wrapped;
    std::size_t lineLength = 0;
    for (auto start = text.find_first_not_of(blanks); start != text.npos;
         start = text.find_first_not_of(blanks, start)) {
        // For the last word no blank is found, and the huge count that results is cut by `substr`
        // to the end of the text.
        const std::string_view word = text.substr(start, text.find_first_of(blanks, start) - start);
        if (lineLength + word.size() > maxChars) {
            wrapped += '\n';
            lineLength = 0;
        }
        wrapped.append(word) += ' ';
        lineLength += word.size() + 1;
        start += word.size();
    }
    return wrapped;
}

}  // namespace k7
