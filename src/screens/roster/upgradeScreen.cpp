/*
 * Runs the hub: it shows the current character with its stats, spells, oil and upgrades, and leads
 * on to battle, map, profile or a waiting gift. The roster's current character is looked up at
 * each draw and click, so the screen holds no copy of it. A click is offered in turn to the open
 * message, the buttons, the upgrades, the gift, the spells and the action callers. forEachSpell()
 * gives clicking and painting the same spell boxes.
 */
#include <algorithm>
#include <cmath>

#include "abilities/item/item.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/player/roster.hpp"
#include "battle/upgrade.hpp"
#include "frame/game.hpp"
#include "frame/text.hpp"
#include "platform/strings.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "screens/battle/run.hpp"
#include "services/audio.hpp"
#include "services/bio.hpp"
#include "services/clickable.hpp"
#include "services/hint.hpp"
#include "services/message.hpp"
#include "world/explorer.hpp"
#include "world/lootbox.hpp"

namespace k7 {
namespace {

/// The hub between battle days.
class UpgradeScreen : public Screen {
public:
    explicit UpgradeScreen(Modules& modules) : Screen(modules, "upgradeScreen") {
        addBackButton("chselect");
        addButton(
            {.text = "go", .at = {1128, 15}, .destination = "gamefield", .instead = [this] { startBattleDay(m); }});
        addButton({.texture = m.texture("characters/profile"), .at = {1028, 450}, .destination = "profile"});
        addButton(
            {.texture = m.texture("characters/travel"), .at = {900, 450}, .destination = "gamemap", .callback = [this] {
                 m.explorer.initExplorer();
             }});
        // The character is looked up when the icon is clicked, not when the screen is built,
        // because the player can choose another one in between.
        addCaller({.tag = "oilHint", .box = {410, 322}, .texture = m.roster.oilIndicator, .handler = [this] {
                       const Character& character = m.roster.current();
                       m.message.initMutator(num(character.oilCharge) + "/" + num(character.maxOilCharge), "oiltank",
                                             m.roster.oilIndicator);
                   }});
    }

    void enter() override { m.roster.selectUnlocked(); }
    bool tiltsWhileFading() const override { return true; }

    void update(double dt) override {
        m.clickable.update();
        m.hint.update();
        elapsedTime_ += dt;
    }

    // closeSpell() comes first, so the check after it sees whether a spell's message is still up;
    // while it is, the buttons don't get the click.
    void click(Vec2 point) override {
        m.message.closeSpell(point);
        if (!m.message.spell.isActivate) m.clickable.clickableActivate(point);
        upgrade_.click(point);
        // The gift waits for isFullyShown(), so a click during the fade can't open it.
        if (m.game.isBonus && m.game.isFullyShown() && collision(point, giftBox)) openGift();
        forEachSpell([&](SpellTag spell, Rect box) {
            if (!collision(point, box)) return;
            m.message.initSpell(spell, spell->description.empty() ? std::string(unknownSpell) : spell->described());
        });
        m.clickable.activateCallers(point);
    }

    void draw() const override {
        drawBackdrop(m, "upgradeScreen", "flower_tile", 9);
        m.clickable.draw();
        m.clickable.drawActionCaller();
        drawCharacter();
        if (m.game.isBonus) drawGift();
        m.roster.drawOilCharger({492, 322});
        upgrade_.draw();
        m.hint.draw();
        forEachSpell([&](SpellTag spell, Rect box) { m.graphics.draw(m.spells.spellIcons[spell], box.x, box.y); });
        // Comes last so that the message lies over the rest of the hub.
        m.message.drawMutator();
    }

private:
    static constexpr Rect giftBox{410, 412, 64, 64};
    static constexpr std::string_view unknownSpell =
        "Unknown description. Please connect to the kavrel7 network to find more info";

    // The boxes start at 640 and step by 80, so the third spell is at 800. Their y includes the
    // slide, so the hit test moves with the icons. visit runs inside the loop over the character's
    // spells and must not change that list.
    void forEachSpell(const std::function<void(SpellTag, Rect)>& visit) const {
        double x = 640;
        for (const SpellTag spell : m.roster.getCharacterSpells(m.roster.currentCharacter)) {
            visit(spell, {x, 424 + 16 * m.game.slideY, 64, 64});
            x += 80;
        }
    }

    // A refused switch returns before anything is touched, so the gift stays available. Once the
    // switch is accepted the flag is lowered, and the same gift can't be opened twice.
    void openGift() {
        if (!m.game.screenChange("opencase")) return;
        m.game.isBonus = false;
        m.lootbox.init();
        m.audio.playSound("glow", 0.6);
    }

    void drawCharacter() const {
        const Character& character = m.roster.current();
        const double wobble = m.game.wobble(), slide = m.game.slideY;
        m.text.drawTextCentered(m.bio.locale(character.name), {102, 208}, 116 - 16 * slide, Face::hint, 340);
        // The origin is half the card's size, so the wobble turns it about its middle whatever the
        // size of the texture.
        m.graphics.draw(legendCard_, 206 + wobble, 256 + wobble - 16 * slide,
                        {.r = wobble / 200, .ox = legendCard_.w() / 2, .oy = legendCard_.h() / 2});
        m.roster.drawLegend({142, 192});

        const std::pair<std::string_view, double> stats[] = {
            {"hp: ", character.hp}, {"dmg: ", character.maxDamage}, {"rwd: ", character.reward}};
        // The three lines land at 376, 432 and 488.
        double y = 376;
        for (const auto& [label, value] : stats) {
            m.text.drawBorderText(m.bio.locale(label) + num(value), 96 - 16 * slide, y, {.maxWidth = 300});
            y += 56;
        }
        // The cents are fixed text: 25 in money reads "$25.00".
        m.text.drawUpgrades("  $" + num(character.money) + ".00", 112, 552 + 10 * slide, false, 720);
        m.graphics.draw(m.item.icons["freeRobux"], 84, 558 + 10 * slide);
    }

    void drawGift() const {
        // The sine swings between -1.5 and 1.5, and the floor of 1 hides all but its peaks: the
        // gift rests at its normal size for about three quarters of a cycle, then swells to 96
        // pixels and back. The clickable giftBox stays at 64.
        const double scale = std::max(1.0, 1.5 * std::sin(3 * elapsedTime_));
        m.graphics.draw(m.item.icons["gift"], giftBox.centre().x, giftBox.centre().y,
                        {.r = std::sin(6.25 * m.clock()) / 4, .sx = scale, .sy = scale, .ox = 32, .oy = 32});
    }

    Upgrade upgrade_{m};
    Image legendCard_ = m.texture("spells/card");
    // Grows with dt in update() and sets the phase of the gift's pulse. It isn't reset on entry,
    // so the pulse goes on from where it was.
    double elapsedTime_ = 0;
};

}  // namespace

ScreenPtr makeUpgradeScreen(Modules& m) {
    return std::make_unique<UpgradeScreen>(m);
}

}  // namespace k7
