/*
 * Keeps two cards parked above the screen and slides one in when asked, with tweens of the shared
 * interface group. A card's isTweening flag spans its whole trip, guarding against a second start
 * and telling draw() when there is something to show.
 */
#include "frame/cards.hpp"

#include "frame/game.hpp"
#include "frame/text.hpp"

namespace k7 {

Cards::Cards(Modules& modules, std::function<bool()> isMusicMuted, std::function<bool()> isHelper)
    : Module(modules),
      musicFact{.title = "Welcome!", .desc = std::string(Game::version), .texture = m.texture("sh7"), .h = 132},
      infoFact{.texture = m.texture("fact"), .h = 128},
      isMusicMuted_(std::move(isMusicMuted)),
      isHelper_(std::move(isHelper)) {}

void Cards::initMusicFact(std::string title, std::string desc) {
    musicFact.title = std::move(title);
    musicFact.desc = std::move(desc);
}

void Cards::showMusicFact() {
    if (!isHelper_()) slide(musicFact, Ease::elasticinout);
}

void Cards::drawMusicFact() const {
    // Asked at each draw, so muting hides a card in mid-slide while its tween runs on.
    if (!isMusicMuted_()) draw(musicFact);
}

void Cards::showInfoFact(std::string title, std::string desc) {
    infoFact.title = std::move(title);
    infoFact.desc = std::move(desc);
    slide(infoFact, Ease::cubicinout);
}

void Cards::drawInfoFact() const {
    draw(infoFact);
}

void Cards::slide(Card& card, Ease ease) {
    // The trip under way goes on, but callers have already set the new text, so the visible card
    // changes its words.
    if (card.isTweening) return;
    card.isTweening = true;
    // Waits 1 second, slides in for 2, rests for 2 and leaves in 1. Parked at -256, even the card
    // of height 132 ends at -124, out of sight.
    Tween down = m.game.uiFluxGroup.to(2, {{card.y, 16}}).ease(ease).delay(1);
    down.after(1, {{card.y, -256}}).ease(Ease::backin).delay(2).oncomplete([&card] { card.isTweening = false; });
}

void Cards::draw(const Card& card) const {
    if (!card.isTweening) return;
    m.graphics.fillRect({734, card.y, 512, card.h}, palette::cream, 16);
    m.text.drawBorderText(card.title, 750, card.y + 8, {.color = palette::greyGreen, .maxWidth = 352});
    m.text.drawTextWithoutBorder(card.desc, 750, card.y + 64, Face::hint);
    m.graphics.draw(card.texture, 1106, card.y - 4);
}

}  // namespace k7
