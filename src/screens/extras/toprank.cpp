/*
 * Shows up to ten cached players and opens the card of the one clicked. rowCount and place are
 * shared by click and draw, which keeps the clickable areas in step with the rows on screen. The
 * rest service is polled on each update, and until it has players the connecting notice is shown.
 */
#include <algorithm>

#include "battle/player/roster.hpp"
#include "extras/rest.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "screens/allActions.hpp"
#include "screens/backdrop.hpp"
#include "screens/extras/online.hpp"
#include "services/clickable.hpp"

namespace k7 {
namespace {

/// The leaderboard: its first ten rows, in two columns.
class ToprankScreen : public Screen {
public:
    explicit ToprankScreen(Modules& modules) : Screen(modules, "toprank") { addBackButton("mainmenu"); }

    void update(double) override {
        m.rest.update();
        m.clickable.update();
    }

    void click(Vec2 point) override {
        for (int row = 0; row < rowCount(); ++row) {
            const auto [x, y] = place(row);
            // The areas are 80 high and the rows 96 apart, so they cannot overlap in a column: row
            // 0 covers y from 143 to 223 and row 1 begins at 239.
            if (collision(point, {x - 96, y + 15, m.text.calculateTopButtons(m.rest.cached_players[row].name), 80})) {
                m.game.screenChange("playerview");
                m.rest.currentPlayerView = row;
            }
        }
        m.clickable.clickableActivate(point);
    }

    void draw() const override {
        drawBackdrop(m);
        if (rowCount() == 0) {
            drawConnecting(m);
        } else {
            m.text.drawBorderTextCentered("leaderboard", onlineBand, 64);
        }
        for (int row = 0; row < rowCount(); ++row) {
            const CachedPlayer& player = m.rest.cached_players[row];
            const auto [x, y] = place(row);
            const int rank = row + 1;
            // Lower ranks sway further: the factor is 13 for the first and 31 for the tenth.
            m.text.drawUITop(player.name, x, y + m.game.slideY * (11 + 2 * rank), "#" + num(rank),
                             m.roster.ch_textures(player.texture));
        }
        m.clickable.draw();
    }

private:
    int rowCount() const { return static_cast<int>(std::min<std::size_t>(m.rest.cached_players.size(), 10)); }
    // Rows 0 to 4 fill the left column, 5 to 9 the right. Row 7 stands at x 760 and y 128 + 96 * 2
    // = 320.
    static Vec2 place(int row) { return {row < 5 ? 256.0 : 760.0, 128.0 + 96 * (row % 5)}; }
};

}  // namespace

ScreenPtr makeToprankScreen(Modules& m) {
    return std::make_unique<ToprankScreen>(m);
}

}  // namespace k7
