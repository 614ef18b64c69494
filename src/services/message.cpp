/*
 * Opens, slides and closes the five panels. Every slide runs in one tween group, which `update`
 * advances, so it must go on being called while the game is paused. The item, spell and card
 * panels share `windowBlock`, and `mayOpen` also wants that group empty, so a panel that waits for
 * a click cannot open during any slide. Completion callbacks, not the calls that start a slide,
 * mark a panel as closed.
 */
#include "services/message.hpp"

#include "abilities/item/item.hpp"
#include "battle/player/player.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"

namespace k7 {
namespace {

// Centred on a canvas 1280 wide: 448 + 384 + 448. It takes the panel's current height, so the hit
// area moves with the slide.
Rect tallPanel(double y) {
    return {448, y, 384, 720};
}

}  // namespace

void Message::init(std::string title) {
    // A title that arrives while the banner is up is dropped, not queued.
    if (info.isActivate) return;
    info.isActivate = true;
    info.title = std::move(title);
    Tween in = messageFluxGroup_.to(1, {{info.y, 56}}).ease(Ease::quintout);
    in.after(1, {{info.y, -56}}).ease(Ease::sineout).delay(1).oncomplete([this] { info.isActivate = false; });
}

void Message::openItem(ItemTag tag, std::optional<double> bonus) {
    m.game.pause = true;
    m.audio.playSound("menu");
    item.isActivate = true;
    ++item.shown;
    item.title = tag;
    // A bonus of 5 reads "+5 dmg"; none, zero or a negative one leaves the line empty.
    item.bonus = bonus.value_or(0) > 0 ? "+" + num(*bonus) + " dmg" : "";
}

void Message::initItem(ItemTag tag, std::optional<double> bonus) {
    // Only its own panel is checked, so a found item can appear over a panel that holds the lock.
    if (item.isActivate) return;
    openItem(tag, bonus);
    item.closesItself = true;
    const int shown = item.shown;
    Tween in = messageFluxGroup_.to(1, {{item.y, 0}}).ease(Ease::quintout);
    in.after(1, {{item.y, 720}}).ease(Ease::sineout).delay(1).oncomplete([this, shown] {
        if (shown == item.shown) closedItem();
    });
}

void Message::initPickedItem(ItemTag tag, double bonus) {
    if (!mayOpen(item.isActivate)) return;
    openItem(tag, bonus);
    item.closesItself = false;
    // The lock comes only once the panel is fully in; until then `closeItem` ignores clicks.
    messageFluxGroup_.to(1, {{item.y, 0}}).ease(Ease::quintout).oncomplete([this] { windowBlock = true; });
}

void Message::closeItem(Vec2 point) {
    if (windowBlock && !collision(point, tallPanel(item.y))) dismissItem();
}

void Message::dismissItem() {
    // A newly found item's card goes early only while another panel holds the lock.
    if (!item.isActivate || (item.closesItself && !windowBlock)) return;
    // A found item's own way out, still to come, must neither pull the card down nor end it a second time.
    messageFluxGroup_.release(item.y);
    // For a found item the count moves on, say from 3 to 4, so a callback that still holds 3 does
    // nothing.
    const int shown = item.closesItself ? ++item.shown : item.shown;
    messageFluxGroup_.to(1, {{item.y, 720}}).ease(Ease::sineout).oncomplete([this, shown] {
        // An earlier click's slide may have closed it already, and a new item opened it again.
        if (shown == item.shown) closedItem();
    });
}

void Message::closedItem() {
    m.audio.playSound("menu");
    if (item.closesItself) m.hint.createImageHint(item.title.str(), m.item.icons[item.title], 100);
    m.game.pause = item.isActivate = false;
    // A found item never took the lock, so it must leave it to the panel that holds it.
    if (!item.closesItself) windowBlock = false;
}

void Message::initSpell(SpellTag tag, std::string_view desc) {
    if (!mayOpen(spell.isActivate)) return;
    // Locked from the start, unlike the item and the card, so a click outside can close it while
    // it slides in.
    spell.isActivate = windowBlock = true;
    m.audio.playSound("menu");
    spell.title = tag;
    spell.desc = desc;
    messageFluxGroup_.to(1, {{spell.y, 0}}).ease(Ease::quintout);
}

void Message::closeSpell(Vec2 point) {
    if (!collision(point, tallPanel(spell.y))) dismissSpell();
}

void Message::dismissSpell() {
    if (!spell.isActivate) return;
    messageFluxGroup_.to(1, {{spell.y, 720}}).oncomplete([this] {
        m.audio.playSound("menu");
        spell.isActivate = windowBlock = false;
    });
}

void Message::initCard(std::string title) {
    if (!mayOpen(card.isActivate)) return;
    card.isActivate = true;
    m.audio.playSound("emuls");
    card.title = std::move(title);
    messageFluxGroup_.to(1, {{card.x, 512}, {card.bx, 128}}).ease(Ease::quintout).oncomplete([this] {
        windowBlock = true;
    });
}

void Message::closeCard(Vec2 point) {
    // Only the card counts as inside: a click on the buff window left of it closes both.
    if (windowBlock && !collision(point, {card.x, 0, 720, 720})) dismissCard();
}

void Message::dismissCard() {
    if (!card.isActivate) return;
    messageFluxGroup_.to(1, {{card.x, 1280}, {card.bx, 1780}}).oncomplete([this] {
        m.audio.playSound("menu");
        card.isActivate = windowBlock = false;
    });
}

void Message::initMutator(std::string tag, std::string desc, Image img) {
    if (mutator.isActivate) return;
    // The fresh struct also puts the height back to -1280; the last banner ended below the screen.
    mutator = {.isActivate = true, .tag = std::move(tag), .desc = std::move(desc), .img = std::move(img)};
    m.player.canAttack = false;
    m.audio.playSound("fastswing", 0.4);
    Tween in = messageFluxGroup_.to(1, {{mutator.y, 0}}).ease(Ease::quintout);
    in.after(1, {{mutator.y, 1280}}).ease(Ease::cubicin).delay(1).oncomplete([this] {
        mutator.isActivate = false;
        m.player.canAttack = true;
    });
}

void Message::closeAll() {
    // The tweens go first, so that no pending callback acts on the panels after their reset.
    messageFluxGroup_.clear();
    info = {};
    item = {};
    spell = {};
    card = {};
    mutator = {};
    m.game.pause = windowBlock = false;
}

void Message::update(double dt) {
    messageFluxGroup_.update(dt);
}

// Has to move together with the "Throw" line in `drawItem`, which uses the same offset of 632.
Rect Message::throwBox() const {
    // The button's own 128 px from x 608, and the part of the centred word that lies left of them.
    return {544, item.y + 632, 192, 64};
}

}  // namespace k7
