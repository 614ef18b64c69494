/*
 * Places and paints the parts common to the wardrobe screens. Pictures and frames add slide() to
 * their height while the panel's texts subtract it, so the two groups drift apart during a fade
 * and meet their resting places when it is zero.
 */
#include "screens/leisure/wardrobeScreen.hpp"

#include <string>

#include "battle/player/roster.hpp"
#include "frame/game.hpp"

namespace k7 {

// Cells fill rows of seven from the left. Index 9 is column 2 of row 1, which gives x 96 + 160 =
// 256 and y 164 + 92 = 256.
Rect WardrobeScreen::cell(std::size_t index) {
    constexpr std::size_t columns = 7;
    return {96.0 + 80 * (index % columns), 164.0 + 92 * (index / columns), 64, 64};
}

double WardrobeScreen::slide() const {
    return 7 * m.game.slideY;
}

Vec2 WardrobeScreen::drawCell(Rect box) const {
    box.y += slide();
    m.graphics.strokeRect(box, black, 8);
    // The corner already includes the slide, so callers must not add it again.
    return box.corner();
}

void WardrobeScreen::drawTitle(std::string_view title) const {
    m.graphics.fillRect({panel.x, 160 - slide(), panel.w, 80}, palette::plum, 32);
    // The limit leaves 432 of the panel's 464 for the title, so a long one stays off the plate's
    // edges.
    m.text.drawBorderTextCentered(title, panel, 142 - slide(), {.maxWidth = panel.w - 32});
}

void WardrobeScreen::drawCaption(std::string_view text, Color color) const {
    m.text.drawBorderTextCentered(text, panel, 195 - slide(),
                                  {.font = Face::hint, .color = color, .maxWidth = panel.w - 48});
}

void WardrobeScreen::drawModel() const {
    const CharacterName character = m.roster.currentCharacter;
    m.graphics.draw(m.roster.picture(character), model.x, model.y + slide());
}

void WardrobeScreen::drawFooter(std::size_t owned, std::size_t all) const {
    const auto [x, y] = drawCell(takeOffBox);
    m.graphics.draw(no_, x, y);
    m.text.drawBorderText(std::to_string(owned) + "/" + std::to_string(all), 1062, 532 - slide(),
                          {.color = palette::greyGreen});
}

}  // namespace k7
