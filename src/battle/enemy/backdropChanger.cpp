/*
 * Changes the scenery as a run goes on. A table says at which enemy number each place begins; when
 * the player's counter meets such a mark, a wipe starts and the picture is swapped behind it. The
 * scenery itself lives in Game, where init sets it for a new run, and only the width of the wipe
 * is kept here.
 */
#include "battle/enemy/backdropChanger.hpp"

#include <algorithm>
#include <optional>
#include <span>

#include "battle/player/mutators.hpp"
#include "battle/player/player.hpp"
#include "frame/game.hpp"

namespace k7 {
namespace {

// An empty floor or colour means that the current one stays.
struct Place {
    /// The number of the first enemy that is met there.
    int mark;
    BackgroundName background;
    std::optional<TileName> floor = {};
    std::optional<Color> colorInverse = {};
};

constexpr Place places[] = {
    {.mark = 5, .background = "city"},
    {.mark = 10, .background = "excavator"},
    {.mark = 15, .background = "default", .colorInverse = palette::plum},
    {.mark = 20, .background = "mountains_sign", .floor = TileName("gftile4"), .colorInverse = palette::cream},
    {.mark = 25, .background = "sunset", .floor = TileName("gftile"), .colorInverse = palette::plum},
    {.mark = 30, .background = "train", .floor = TileName("gftile"), .colorInverse = palette::plum},
    {.mark = 35, .background = "antenna", .floor = TileName("gftile4"), .colorInverse = palette::cream},
    {.mark = 40, .background = "golf", .floor = TileName("gftile"), .colorInverse = palette::plum},
    {.mark = 45, .background = "boom", .floor = TileName("gftile"), .colorInverse = palette::plum},
};
// Used in place of the longer table while the "random" mutator is on, so such a run changes place
// once.
constexpr Place mutantPlaces[] = {{.mark = 5, .background = "mutant2", .floor = TileName("gftile4")}};

}  // namespace

void BackdropChanger::init() {
    Game& game = m.game;
    wipeWidth_ = 0;
    game.colorInverse = palette::plum;
    game.currentLocation = game.currentBackground = "container";
    game.currentFloor = "gftile";
    if (m.mutators.isOn("random")) {
        game.currentBackground = "mutant";
        game.currentFloor = "gftile5";
    }
}

void BackdropChanger::backgroundChanger() {
    const auto route = m.mutators.isOn("random") ? std::span<const Place>(mutantPlaces) : places;
    // Only an exact match counts: a counter of 20 leads to "mountains_sign", while 21 finds
    // nothing and changes nothing. A mark that the counter jumped over would not be made up for.
    const auto place = std::ranges::find(route, m.player.enemyCounter, &Place::mark);
    if (place == route.end()) return;

    Game& game = m.game;
    game.flux.to(1, {{wipeWidth_, win_w}}).after(1, {{wipeWidth_, 0}}).ease(Ease::linear);
    // Runs after the same second that the wipe needs to reach win_w, so the picture changes while
    // it is covered. Both times must stay equal. The key is copied because the callback outlives
    // this call.
    game.extraTimer.after(1, [&game, key = place->background] { game.currentLocation = game.currentBackground = key; });
    // At mark 15, for example, the floor stays as it was and only the colour is set.
    game.currentFloor = place->floor.value_or(game.currentFloor);
    game.colorInverse = place->colorInverse.value_or(game.colorInverse);
}

void BackdropChanger::drawWipe() const {
    if (wipeWidth_ > 0) m.graphics.fillRect({0, 0, wipeWidth_, m.game.backgrounds["container"].h()}, palette::cream);
}

}  // namespace k7
