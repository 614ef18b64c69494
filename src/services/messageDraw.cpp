/*
 * Draws the panels at the places that the tweens in `Message` give them. Nothing here changes
 * state: contents are read from the panel structs and the other modules on every call, so figures
 * on an open card stay current. `draw` covers four panels, and the mutator banner has its own
 * entry point, so the caller chooses when it is painted.
 */
#include <fmt/core.h>

#include "abilities/item/item.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/marker.hpp"
#include "battle/player/buffs.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/text.hpp"
#include "platform/strings.hpp"
#include "services/bio.hpp"
#include "services/message.hpp"

namespace k7 {
namespace {

// The same x and width as the hit area used for closing these panels; the two must agree.
constexpr Band tallPanel{448, 384};

constexpr TextStyle small(Color color, double maxWidth) {
    return {.font = Face::hint, .color = color, .maxWidth = maxWidth};
}

}  // namespace

void Message::draw() const {
    // Later panels cover earlier ones, so an open card lies over an item or a spell.
    if (info.isActivate) drawInfo();
    if (item.isActivate) drawItem();
    if (spell.isActivate) drawSpell();
    if (card.isActivate) drawCard();
}

// The x is fixed, since 608 + 64 + 608 fills the width of 1280; only the height follows the panel.
// The plate goes first, to lie behind the picture.
void Message::drawIcon(const Image& icon, double y) const {
    m.graphics.fillRect({608, y, 64, 64}, palette::cream, 8);
    m.graphics.draw(icon, 608, y);
}

void Message::drawInfo() const {
    // At rest `info.y` is 56, which puts the window at -8 and the text at 10.
    m.graphics.draw(infoWindow_, 0, info.y - 64);
    // Looked up whole, prompt and all: only the game's own notices have rows, and a mod's reads as written.
    m.text.drawBorderTextCentered("> " + info.title, {}, info.y - 46, {.maxWidth = 1240});
}

void Message::drawItem() const {
    const double y = item.y;
    m.graphics.draw(itemWindow_, tallPanel.x, y);
    drawIcon(m.item.icons[item.title], y + 128);
    // Rarity strictly below 0.2 gives magenta; exactly 0.2 is already grey-green.
    m.text.drawBorderTextCenteredWithBg(item.title->desc, tallPanel, y + 256,
                                        {.color = item.title->rarity < 0.2 ? palette::magenta : palette::greyGreen});
    m.text.drawBorderTextCentered(wrapText(item.title->described(), 12), tallPanel, y + 376,
                                  small(palette::cream, 352));
    m.text.drawBorderTextCentered(item.bonus, tallPanel, y + 64, small(palette::purple, 352));
    if (!m.item.removeMutex) m.text.drawBorderTextCentered("Throw", tallPanel, y + 632, {.color = palette::greyGreen});
}

void Message::drawSpell() const {
    m.graphics.draw(itemWindow_, tallPanel.x, spell.y);
    drawIcon(m.spells.spellIcons[spell.title], spell.y + 128);
    m.text.drawBorderTextCentered(wrapText(spell.desc, 12), tallPanel, spell.y + 256, small(palette::greyGreen, 352));
}

void Message::drawCard() const {
    // The card slides sideways, so its band is rebuilt from the current x while the heights stay
    // fixed.
    const Band band{card.x, 720};
    m.graphics.draw(cardWindow_, card.x, 0);
    m.graphics.draw(m.item.icons["nolan"], card.x + 160, 64);
    m.text.drawBorderTextCentered(card.title, band, 64, {.maxWidth = 264});

    const DamageRange damage = m.player.damageInForce();
    const std::pair<std::string, Color> lines[] = {
        {"Total killed: " + num(m.roster.totalEnemyCounter), palette::cream},
        {"Fee per session: $" + num(m.player.feePerSession), palette::greyGreen},
        {"Picked items: " + num(m.item.itemCounterPerSession), palette::cream},
        {"Max damage: " + num(damage.max), palette::cream},
        {"Min damage: " + num(damage.min), palette::cream},
        {"Basic Chance: " + num(m.player.basicChance * 100) + "%", palette::terracotta},
        {"Balance: $" + num(m.roster.current().money), palette::greyGreen},
    };
    double y = 100;
    // The height grows before each line is drawn, so the first stands at 150 and the seventh at
    // 450.
    for (const auto& [text, color] : lines) m.text.drawBorderTextCentered(text, band, y += 50, small(color, 660));
    drawBuffsAndMarkers();
}

void Message::drawBuffsAndMarkers() const {
    if (!m.buffs.allBuffs.empty()) m.graphics.draw(buffWindow_, card.bx, 128);
    // The first buff stands at 170 and the next at 212, as the step is added before drawing.
    double y = 128;
    for (const Buff& buff : m.buffs.allBuffs) {
        m.text.drawBorderTextCentered(fmt::format("{}: {} steps", buff.tag.view(), buff.moves), {card.bx, 480}, y += 42,
                                      small(palette::cream, 448));
    }

    const auto& picked = m.marker.pickedMarkers;
    // Besides hiding the window, this return guards the calls to `back()` below, which need a
    // non-empty list.
    if (picked.empty()) return;
    m.graphics.draw(buffWindow_, card.bx - 64, 412);
    // The marker picked last is shown with its description; the row below repeats it among all the
    // picked ones, 32 px apart.
    m.graphics.draw(m.marker.res[picked.back()], card.bx + 112, 428);
    m.text.drawBorderTextCentered(wrapText(picked.back()->described(), 16), {card.bx - 64, 480}, 552,
                                  small(palette::cream, 448));
    double x = card.x;
    for (const MarkerTag tag : picked) m.graphics.draw(m.marker.res[tag], x += 32, 564);
}

void Message::drawMutator() const {
    if (!mutator.isActivate) return;
    m.graphics.draw(mutatorWindow_, 0, mutator.y);
    m.text.drawBorderTextCentered(mutator.tag, {}, mutator.y + 256, {.color = palette::terracotta});
    m.text.drawBorderTextCentered(mutator.desc, {}, mutator.y + 320, small(palette::terracotta, 1200));
    // The picture is optional, and without one the cream plate is left out too.
    if (mutator.img) drawIcon(mutator.img, mutator.y + 384);
}

}  // namespace k7
