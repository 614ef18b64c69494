/*
 * Paints the current character's biography next to its legend. Character and language are read
 * again at each draw, so a change of either needs no reset here.
 */
#include "battle/player/roster.hpp"
#include "frame/game.hpp"
#include "frame/text.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "services/bio.hpp"
#include "services/clickable.hpp"
#include "services/hint.hpp"

namespace k7 {
namespace {

/// The current character's bio.
class ProfileScreen : public Screen {
public:
    explicit ProfileScreen(Modules& modules) : Screen(modules, "profile") { addBackButton("upgradeScreen"); }

    void update(double) override {
        m.hint.update();
        m.clickable.update();
    }

    void draw() const override {
        const CharacterName name = m.roster.currentCharacter;
        const std::string& lang = m.game.lang;
        // The wrap counts bytes, and a Cyrillic letter takes two.
        const bool isCyrillic = (lang == "ua" || lang == "bg") && Bio::isExistDescForLang(lang);

        drawBackdrop(m);
        drawStrip(m, "mountains_sign");
        m.clickable.draw();
        m.text.drawProfileText(wrapText(Bio::getByName(name, lang), isCyrillic ? 60 : 34), 402, 216);
        // The cream circle is 16 smaller in radius and shifted by 4 and 6, so the plum rim is 12
        // wide on the left but 20 on the right.
        m.graphics.fillCircle({188, 352}, 128, palette::plum);
        m.graphics.fillCircle({184, 346}, 112, palette::cream);
        m.roster.drawLegend({124, 288});
        m.text.drawUICentered(name.view(), {}, 564, {.color = palette::terracotta});
        m.hint.draw();
    }
};

}  // namespace

ScreenPtr makeProfileScreen(Modules& m) {
    return std::make_unique<ProfileScreen>(m);
}

}  // namespace k7
