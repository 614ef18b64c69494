/*
 * Draws the card of the leaderboard player whose row is in the rest service's currentPlayerView.
 * viewed turns that row into a pointer, or null when the cache has no such row, and both enter and
 * draw go through it. On null the connecting notice stands in for the card, so the screen can be
 * open before any data is there.
 */
#include <algorithm>
#include <cmath>

#include "abilities/item/item.hpp"
#include "battle/player/roster.hpp"
#include "extras/rest.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "screens/extras/online.hpp"
#include "services/bio.hpp"
#include "services/clickable.hpp"
#include "world/trail.hpp"
#include "world/trailBurst.hpp"

namespace k7 {
namespace {

/// The card of one player of the leaderboard.
class PlayerviewScreen : public Screen {
public:
    explicit PlayerviewScreen(Modules& modules) : Screen(modules, "playerview") { addBackButton("toprank"); }

    void enter() override {
        if (const CachedPlayer* player = viewed()) pSystemView.texture = m.trail.getTextureByTitle(player->trail);
    }

    void update(double dt) override {
        pSystemView.update(dt);
        m.clickable.update();
    }

    void draw() const override {
        drawBackdrop(m);
        if (const CachedPlayer* player = viewed()) {
            drawCard(*player);
        } else {
            drawConnecting(m);
        }
        m.clickable.draw();
    }

private:
    // The pointer leads into the cached vector and may dangle once that is refilled, so ask again
    // each time instead of keeping it.
    const CachedPlayer* viewed() const {
        const std::size_t row = m.rest.currentPlayerView;
        return row < m.rest.cached_players.size() ? &m.rest.cached_players[row] : nullptr;
    }

    void drawCard(const CachedPlayer& player) const {
        // The picture and the plate sway in opposite directions: at a slideY of 1 the picture is
        // at 327 and the plate at 153.
        const double slide = 7 * m.game.slideY;
        constexpr Band plate{720, 464};
        m.graphics.draw(m.roster.ch_textures(player.texture), 890, 320 + slide);
        m.graphics.fillRect({plate.x, 160 - slide, plate.w, 80}, palette::plum, 32);
        m.text.drawBorderTextCentered(player.texture, plate, 196 - slide,
                                      {.font = Face::hint, .color = palette::terracotta, .maxWidth = 432});
        // The name is the player's own, so "back" stays "back" in every language.
        const double nameW = std::min(m.text.calculatorW(player.name), 432.0);
        m.text.drawBorderText(player.name, std::floor(plate.x + (plate.w - nameW) / 2), 142 - slide, {.maxWidth = 432});

        drawStat("freeRobux", "Money: $" + num(player.money), 192);
        drawStat("stronghold", "Damage: " + num(player.maxDmg), 256);
        drawStat("cactus", m.bio.locale("Hp: ") + num(player.hp), 320);
        drawStat("script", "Kills: ?", 384);  // The service does not count them.
        // An empty trail name means that the player wears none, so no particles are drawn.
        if (!player.trail.empty()) pSystemView.draw(m.graphics, 900, 420 + slide);
    }

    // The line may view a temporary string built in the call, which lives only until the call
    // returns; it must not be stored.
    void drawStat(ItemTag icon, std::string_view line, double y) const {
        m.graphics.draw(m.item.icons[icon], 60, y);
        m.text.drawBorderText(line, 128, y, {.maxWidth = 580});
    }

    Particles pSystemView{{}, viewTrail};
};

}  // namespace

ScreenPtr makePlayerviewScreen(Modules& m) {
    return std::make_unique<PlayerviewScreen>(m);
}

}  // namespace k7
