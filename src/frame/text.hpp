#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "frame/modules.hpp"
#include "frame/palette.hpp"
#include "platform/graphics.hpp"

namespace k7 {

enum class Face { main, hint, ukr, console };

struct TextStyle {
    Face font = Face::main;
    Color color = palette::cream;
    /// A wider text is shrunk to this width; 0 for no limit.
    double maxWidth = 0;
};

/// The stretch of the canvas across which a text is centred.
struct Band {
    double x = 0, w = win_w;
};

/// The game's ways of drawing a text: outlined, centred, on a plate. `y` is always the text's top.
class Text : public Module {
public:
    using Translate = std::function<std::string(std::string_view)>;
    Text(Modules& modules, Translate translate);

    const Font& font(Face face) const { return fonts_[static_cast<int>(face)]; }
    double calculatorW(std::string_view text, Face face = Face::main) const { return font(face).width(text); }
    double calculatorH(std::string_view text, Face face = Face::main) const { return font(face).height(text); }
    /// The x at which the text stands centred.
    double centerCalculatorX(std::string_view text, Face face = Face::main, Band band = {}) const;

    // These translate the text first.
    void drawBorderTextCentered(std::string_view text, Band band, double y, TextStyle style = {}) const;
    void drawBorderTextCenteredWithBg(std::string_view text, Band band, double y, TextStyle style = {},
                                      Color plate = palette::cream) const;
    /// On a plate, without outline.
    void drawTextCenteredHelperWithBg(std::string_view text, Band band, double y, TextStyle style = {},
                                      Color plate = palette::cream) const;
    /// A credits row; only its title is translated.
    void drawUI(std::string_view text, double x, double y, std::string_view desc, const Image& texture) const;
    /// A hub row, on a dark bar that runs off the right edge when `isBorder` is set.
    void drawUpgrades(std::string_view text, double x, double y, bool isBorder = false, double maxWidth = 0) const;

    // These draw the text as it is.
    void drawBorderText(std::string_view text, double x, double y, TextStyle style = {}) const;
    /// Turned and scaled as the look says; the look's colour is the face's.
    void drawBorderTextJumping(std::string_view text, double x, double y, Face face, const Look& look) const;
    /// On a dark square plate.
    void drawBorderTextWithBg(std::string_view text, double x, double y, TextStyle style = {}) const;
    /// On a dark rounded plate.
    void drawBorderTextWithBgHint(std::string_view text, double x, double y, TextStyle style = {}) const;
    /// A button's label: dark letters with a light rim.
    void drawBorderTextObj(std::string_view text, double x, double y, Color rim = palette::cream) const;
    /// On a dark pill.
    void drawUICentered(std::string_view text, Band band, double y, TextStyle style = {}) const;
    /// A leaderboard row.
    void drawUITop(std::string_view text, double x, double y, std::string_view desc, const Image& texture) const;
    /// The width of the plate of `drawUITop`.
    double calculateTopButtons(std::string_view text) const;
    /// Without outline, in the style's colour.
    void drawPlainText(std::string_view text, double x, double y, TextStyle style = {}) const;
    /// Dark, without outline.
    void drawTextWithoutBorder(std::string_view text, double x, double y, Face face = Face::main) const;
    void drawTextCentered(std::string_view text, Band band, double y, Face face = Face::main,
                          double maxWidth = 0) const;
    /// Cream on a dark square plate, without outline.
    void drawGamemapDesc(std::string_view text, double x, double y, Face face = Face::main) const;
    /// Dark on a cream plate: a paragraph, and a single line.
    void drawProfileText(std::string_view text, double x, double y, Face face = Face::ukr) const;
    void drawProfileTextSmall(std::string_view text, double x, double y, Face face = Face::ukr) const;

private:
    struct Line;
    Line place(std::string_view text, double x, double y, TextStyle style) const;
    Line centre(std::string_view text, Band band, double y, TextStyle style) const;
    void plain(const Line& line) const;
    void outlined(const Line& line, Color outline = palette::plum) const;

    Translate translate_;
    Font fonts_[4];
};

/// A greedy word wrap at a number of bytes. Every line ends with a blank.
std::string wrapText(std::string_view text, std::size_t maxChars);

}  // namespace k7
