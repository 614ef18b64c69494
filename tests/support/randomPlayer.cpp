/*
 * Plays the game through a harness with input drawn at random. play() alternates act(), which
 * chooses one input by a single roll and the current screen, with pass(), which runs frames, until
 * the platform clock reaches the end. leadHome() then repeats stepHome() until the main menu is
 * fully shown. The draws share one seeded generator, so adding, removing or reordering a draw
 * changes what every later draw of a run gives.
 */
#include "support/randomPlayer.hpp"

#include "abilities/item/item.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/marker.hpp"
#include "battle/player/mutators.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "extras/console.hpp"
#include "frame/game.hpp"
#include "services/clickable.hpp"
#include "services/data.hpp"
#include "services/message.hpp"
#include "world/actionBox.hpp"
#include "world/explorer.hpp"

namespace k7 {
namespace {

// The first four must stay the movement keys, since actOnMap() picks its key to hold from indices
// 0 to 3.
constexpr std::string_view keys[] = {"w", "a", "s", "d", "escape", "return", "backspace", "up", "b", "q", "f1"};
constexpr std::string_view consoleLines[] = {"help",
                                             "music tail",
                                             "music",
                                             "stopmusic",
                                             "clear",
                                             "musiclist",
                                             "ctf",
                                             "ls",
                                             "cd ..",
                                             "cat x",
                                             "pass 1",
                                             "mods",
                                             "modloader refresh",
                                             "modloader",
                                             "modonly",
                                             "botnet",
                                             "freecam",
                                             "freecam",
                                             "freecam 1e308",
                                             "freecam -9",
                                             "mapdebug",
                                             "greenmode",
                                             "fullscreen",
                                             "trail",
                                             "news",
                                             "seed",
                                             "day",
                                             "platform",
                                             "version",
                                             "  ",
                                             "ї a"};
/// The map's controls: action, carry, inv, takeItem, prize, food and crate.
constexpr Vec2 mapControls[] = {{1080, 250}, {1080, 250}, {1080, 250}, {1150, 600}, {1050, 600},
                                {1050, 400}, {950, 500},  {950, 600},  {1150, 400}};

}  // namespace

// Writes straight into the roster instead of playing for it. One power of ten is drawn for
// everybody: an exponent of 2 gives each character 100 money, hp and maxDamage.
void RandomPlayer::giveHeadStart() {
    const double strength = std::pow(10, random(1, 4));
    const auto collectables = CollectableTag::all();
    for (const CharacterName name : CharacterName::all()) {
        Character& character = h.m.roster.getLegend(name);
        // The name test comes first, so predator stays unlocked whatever the dice say, and no
        // number is drawn for the lock.
        character.isLocked = name != "predator" && chance(0.3);
        character.finish = chance(0.3);
        character.money = character.hp = character.maxDamage = strength;
        character.oilCharge = character.maxOilCharge = 50;
        // Must come before the bag is filled, so that the collectables go to the same character
        // whose bag is tested. With a 0.8 chance to go on, about four things are added on average,
        // unless the bag fills up first. The last name of the loop stays selected.
        h.m.roster.currentCharacter = name;
        while (!character.isBagFull() && chance(0.8)) h.m.explorer.equipCollectable(random.pick(collectables));
    }
    h.m.mutators.toggle(MutatorTag::at(random.integer(0, MutatorTag::count - 1)));
    h.m.game.isModLoader = true;
    // Saving comes last, so that everything set above is in place by then.
    h.m.data.saveData();
}

// One frame length holds for the whole call: the harness's own in 70% of calls, otherwise 2 to 200
// ms. Frames are not cut short, so 0.5 s in frames of 0.2 s takes three steps and 0.6 s. Zero
// seconds runs no frame at all.
void RandomPlayer::pass(double seconds) {
    const double frame = chance(0.7) ? h.frameTime : random.between(0.002, 0.2);
    for (double gone = 0; gone < seconds; gone += frame) h.step(frame);
    // Nothing here reads these logs, and they would pile up over a long play.
    h.sounds.clear();
    h.printed.clear();
}

void RandomPlayer::play(double seconds) {
    for (const double end = h.platform.time() + seconds; h.platform.time() < end;) {
        act();
        // In three of ten turns no time passes here, so the next input follows with no frame from
        // pass() in between.
        pass(chance(0.3) ? 0 : random.between(0, 0.8));
    }
}

// The order of the branches sets the shares. In battle and on the map a roll below 0.7 goes to
// that screen's own method, so 26% are blind clicks. On other screens 30% go to a control and 66%
// are blind: a roll of 0.5 falls through to the blind click.
void RandomPlayer::act() {
    const std::string_view screen = h.screen();
    const double roll = random.uniform();
    if (roll < 0.7 && screen == "gamefield") {
        actInBattle();
    } else if (roll < 0.7 && screen == "gamemap") {
        actOnMap();
    } else if (roll < 0.3) {
        clickAControl();
    } else if (roll < 0.96) {
        // The range reaches below zero on both axes, so some clicks land outside the picture. One
        // in twenty uses another button than the left.
        h.click({random.between(-20, 1300), random.between(-20, 740)}, chance(0.95) ? leftButton : 2);
    } else if (roll < 0.975) {
        clickAControl();
    } else if (roll < 0.985) {
        h.wheel(random.integer(-3, 3));
    } else if (roll < 0.995) {
        h.key(random.pick(keys));
    } else {
        runConsoleLine();
    }
}

// Lists the boxes that can answer right now and clicks the centre of one. Listing a box more than
// once raises its weight.
void RandomPlayer::actInBattle() {
    Modules& m = h.m;
    // Luck is helped along, so that every item and spell comes up.
    if (chance(0.04)) m.item.createRandom(ItemTag::at(random.integer(0, ItemTag::count - 1)));

    // The enemy's slot stands twice among three fixed targets. Each falling item, drone or offer
    // thins that out: with three falling items and nothing else, the slot holds two of six
    // entries.
    std::vector<Rect> targets{Enemy::slot, Enemy::slot, {576, 256, 128, 128}};
    if (chance(0.1)) targets.push_back(m.player.box());
    if (m.message.item.isActivate) targets.push_back(m.message.throwBox());
    // The empty case must be ruled out first, because size() is unsigned and 0 - 1 would wrap
    // round to a huge index.
    if (!m.spells.allSpells.empty()) targets.push_back(Spells::cell(random.integer(0, m.spells.allSpells.size() - 1)));
    if (!m.item.pickedItems.empty() && chance(0.2)) targets.push_back(random.pick(m.item.pickedItems)->box());
    if (!m.enemy.allDrones.empty()) targets.push_back(random.pick(m.enemy.allDrones).box());
    for (const FallingItem& falling : m.item.allItems) targets.push_back(falling.box());
    for (const Marker::Offer& offer : m.marker.pool) targets.push_back(offer.box);
    h.click(random.pick(targets).centre());
}

// While the avatar can move, the shares are 15% for a jump to a zone, 25.5% for a held key and
// 59.5% for a control. While he is held there is no jump, and the key gets 30%.
void RandomPlayer::actOnMap() {
    Explorer& explorer = h.m.explorer;
    if (explorer.isMove && chance(0.15)) {
        // It would take hours to stumble into every zone with the right thing in hand.
        const auto collectables = CollectableTag::all();
        explorer.moveTo(random.pick(h.m.actionBox.allActionBoxes).box.corner());
        if (chance(0.7)) explorer.carryTag = random.pick(collectables);
    } else if (chance(0.3)) {
        h.hold(keys[random.integer(0, 3)], random.between(0, 1));
    } else {
        h.click(random.pick(mapControls));
    }
}

// Gathers the boxes that belong to the current screen and clicks one. A screen without boxes gets
// no click.
void RandomPlayer::clickAControl() {
    const Clickable& clickable = h.m.clickable;
    std::vector<Rect> boxes;
    // Four copies of the same box keep it likely beside the registered buttons added below.
    if (h.screen() == "mainmenu") boxes.assign(4, {544, 280, 100, 60});
    // The column is drawn once, so all four copies are the same box: column 2 gives x = 550.
    if (h.screen() == "chselect") boxes.assign(4, {150.0 + 200 * random(0, 4), 296, 128, 128});
    for (const Button& button : clickable.allClickable) {
        if (button.location == h.m.game.gamestate) boxes.push_back(clickable.box(button));
    }
    for (const ActionCaller& caller : clickable.allActionCaller) {
        if (caller.state == h.m.game.gamestate) boxes.push_back(caller.box);
    }
    if (!boxes.empty()) h.click(random.pick(boxes).centre());
}

// The same key opens the console and closes it, so it is pressed first only when the console is
// closed.
void RandomPlayer::runConsoleLine() {
    if (!h.m.console.isOpen) h.key("escape");
    pass(0.6);
    h.type(random.pick(consoleLines));
    h.key("return");
    h.key("escape");
}

void RandomPlayer::leadHome() {
    // Long enough to lose a fight that cannot be paused, with the health that the key "q" gives.
    const double end = h.platform.time() + 4000;
    // The screen's name alone is not enough: the menu must also be fully shown and the game not
    // paused before a caller can go on.
    while (h.screen() != "mainmenu" || !h.m.game.isFullyShown() || h.m.game.pause) {
        if (h.platform.time() > end) throw std::runtime_error("stuck on " + std::string(h.screen()));
        stepHome();
        pass(1.1);
    }
}

// Takes one step, chosen afresh from the screen of the moment, so a click that had no effect is
// simply tried again on the next round. The intro, the ending and the main menu get no click and
// are waited out.
void RandomPlayer::stepHome() {
    const std::string_view screen = h.screen();
    if (h.m.console.isOpen && screen != "pausestate") h.key("escape");

    if (screen == "gamefield") {
        leaveBattle();
    } else if (screen == "pausestate") {
        h.clickButton("leave battle");
    } else if (screen == "inventory") {
        h.clickButton("inv_back");
    } else if (screen == "opencase") {
        h.click({640, 360});
        h.clickButton("play");
    } else if (screen == "rewardScreen") {
        h.click({640, 360});
    } else if (screen != "intro" && screen != "endOfGame" && screen != "mainmenu") {
        h.clickButton("back");
    }
}

// Pausing is the quick way out, as stepHome() then leaves from the pause screen. If the battle is
// still showing after the click, the fight is played on by taking the first offer or hitting the
// enemy.
void RandomPlayer::leaveBattle() {
    // A click on nothing closes a panel and moves the assistant on.
    h.click({300, 20});
    h.clickButton("pause");
    if (h.screen() != "gamefield") return;
    h.click(h.m.marker.isOffering() ? h.m.marker.pool.front().box.centre() : Enemy::slot.centre());
}

}  // namespace k7
