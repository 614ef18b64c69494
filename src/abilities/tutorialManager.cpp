/*
 * Leads the player through a fixed talk, one line for each accepted call of initSpeech. The call
 * shows the text at once and starts a half-second flight to the line's place; speechIndex_ moves
 * on only when the flight completes. During a flight it therefore names the line being said, and
 * between flights the next one. Flight and typing sounds run on the manager's own clocks, which
 * update must feed, while the drawing methods only read the state.
 */
#include "abilities/tutorialManager.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "abilities/coffeePot.hpp"
#include "abilities/item/item.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "frame/text.hpp"
#include "services/audio.hpp"

namespace k7 {
namespace {

struct SpeechLine {
    /// Where the assistant stands to say it. At y 448 there is room for two rows of 24 letters.
    Vec2 at;
    std::string_view text;
};

// The order matters beyond the talk itself: drawIllustration picks its pictures by a line's
// position, so a line put in or taken out shifts every case after it.
constexpr SpeechLine speech[] = {
    {{576, 256}, "Hi! I'm a Kibo, your assistant. Click, and I'll explain how to get the most out of a fight."},
    {{576, 256}, "Touch an enemy to strike it. It will strike back. That's called networking."},
    {{256, 360}, "Items fall from the sky. Don't ask. Catch them to raise your stats!"},
    {{256, 36}, "Tap your character for the full report. Yes, we keep a file on you."},
    {{256, 448}, "Special attacks hit harder. Don't be shy!"},
    {{256, 448}, "Tap the coffee pot to buy items. Never coffee."},
    {{256, 360}, "Between fights, spend your money on upgrades. This matters. Really."},
    {{256, 360}, "Back at base, click this to explore the world. (You'll like that part.)"},
    {{576, 448}, "Watch your fuel! Ask a Loader to fill the tank."},
    {{576, 256}, "There's much more, but you'll have to find it yourself. (Psst: try mods.)"},
    {{576, 256}, "Good luck! Bye!"},
};
constexpr int lineCount = std::size(speech);

}  // namespace

TutorialManager::TutorialManager(Modules& modules) : Module(modules) {
    // Ticks all the time but sounds only in flight, which gives about five sounds per line.
    tutorialTimer_.every(0.1, [this] {
        if (helper_.isSpeak) m.audio.playSoundRandom("pop", "pop2");
    });
}

void TutorialManager::update(double dt) {
    tutorialFluxGroup_.update(dt);
    tutorialTimer_.update(dt);
    if (helper_.isSpeak) helper_.elapsedTime += dt;
}

void TutorialManager::initSpeech() {
    // A click during a flight is dropped. Otherwise two tweens would pull at the same position and
    // the index would move on twice.
    if (!isHelper || helper_.isSpeak) return;
    // The index counts from 1 and never passes lineCount, so this stays inside the array even
    // after the goodbye. The text views a literal, so helper_ may keep it.
    const auto& [at, text] = speech[speechIndex_ - 1];
    helper_.text = text;
    helper_.isSpeak = true;
    tutorialFluxGroup_.to(0.5, {{helper_.x, at.x}, {helper_.y, at.y}}).ease(Ease::cubicout).oncomplete([this] {
        helper_.isSpeak = false;
        if (speechIndex_ < lineCount) {
            ++speechIndex_;
        } else {
            isHelper = false;
        }
    });
}

void TutorialManager::drawHelper() const {
    if (!isHelper) return;
    m.graphics.fillRect(wholeCanvas, black.withAlpha(0.7));

    const Rect box = texture_.boxAt(helper_.x, helper_.y);
    const double t = helper_.isSpeak ? helper_.elapsedTime : 0;
    // The sine counts only where 1.1 times it exceeds 1, so the picture rests at its own size and
    // swells by up to a tenth about every 0.57 s. At rest t is 0, which stops both the swelling
    // and the rocking.
    const double scale = std::max(1.0, 1.1 * std::sin(11 * t));
    // Drawn around its centre, so it swells and rocks in place while the text below keeps to the
    // unscaled box.
    m.graphics.draw(texture_, box.centre().x, box.centre().y,
                    {.r = std::sin(25 * t) / 25, .sx = scale, .sy = scale, .ox = box.w / 2, .oy = box.h / 2});
    m.text.drawTextCenteredHelperWithBg(wrapText(helper_.text, 24), {box.x, box.w}, box.y + box.h + 16,
                                        {.font = Face::hint, .color = palette::plum});
    m.text.drawBorderText(fmt::format("{}/{}", speechIndex_, lineCount), 1064, 32);
    drawIllustration();
}

void TutorialManager::drawIllustration() const {
    const auto centred = [this](const Image& image) { m.graphics.draw(image, (win_w - image.w()) / 2, 320); };
    // The picture of the line said last, which stays until the assistant has reached its next place.
    switch (speechIndex_ - 1) {
        case 3:
            for (int i = 0; i < 5; ++i) m.graphics.draw(m.item.icons[ItemTag::at(i)], 728 - 64 * i, 320);
            return;
        case 4: {
            const Rect frame{(win_w - Player::w) / 2, (win_h - Player::h) / 2, Player::w, Player::h};
            m.graphics.draw(m.player.texture, frame.x, frame.y);
            return m.graphics.strokeRect(frame, palette::cream, 4, 2);
        }
        case 5:
            return centred(m.spells.spellIcons["uzi"]);
        case 6:
            return centred(m.coffee.texture);
        case 7:
            return centred(plus_);
        case 8:
            return m.graphics.draw(travel_, 576, 320);
        case 9:
            return m.roster.drawOilCharger({360, 320});
    }
}

}  // namespace k7
