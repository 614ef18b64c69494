/*
 * Binds the tags of the fixed zones to what happens there. Three constant tables describe
 * teleports, exchanges and plain functions, and makeActionCallbacks wraps each row in a closure
 * over the modules. The machines work mainly through one shared value, the thing in the avatar's
 * hands, which they test before they change it. Those that take time start their effects, leave
 * the ending to the collectable timer and return at once.
 */
#include "world/actionCallbacks.hpp"

#include "battle/player/roster.hpp"
#include "extras/console.hpp"
#include "frame/chance.hpp"
#include "frame/game.hpp"
#include "services/audio.hpp"
#include "services/data.hpp"
#include "world/actionBox.hpp"
#include "world/collectable.hpp"
#include "world/explorer.hpp"
#include "world/npc.hpp"
#include "world/talks.hpp"

namespace k7 {
namespace {

// One way between two places. Without a fade the move happens at once, and no save is made here.
struct Teleport {
    std::string_view tag;
    Vec2 to;
    /// The screen fades, and the game is saved.
    bool fades = false;
};

constexpr Teleport teleports[] = {
    {.tag = "communication center", .to = {11940, 2556}, .fades = true},
    {.tag = "leave center", .to = {764, 1572}, .fades = true},
    {.tag = "upstairs", .to = {11648, 7424}, .fades = true},
    {.tag = "gas17", .to = {15616, 1218}, .fades = true},
    {.tag = "leave gas17", .to = {3604, 5012}, .fades = true},
    {.tag = "forest cave", .to = {5120, 7808}},
    {.tag = "leave cave", .to = {5120, 9472}},
    {.tag = "to hole #1", .to = {3584, 3456}},
    {.tag = "to hole #2", .to = {5248, 4224}},
};

// An exchange that dispense makes in a single step. The tag matters only as a key for the
// callbacks, so stickDepot can build one without it.
struct Dispenser {
    std::string_view tag = {};
    /// What must be in the hands, and is used up; without it they must be empty.
    std::optional<CollectableTag> takes = {};
    CollectableTag gives;
    SoundName sound = "fastswing";
    double volume = 0.1;
};

constexpr Dispenser dispensers[] = {
    {.tag = "mini-golf", .gives = "golfballs"},
    {.tag = "gather mineral", .gives = "mineral"},
    {.tag = "metal mine", .gives = "metal"},
    {.tag = "pick a flower", .gives = "flower", .volume = 0.2},
    {.tag = "oil dispenser", .takes = CollectableTag("bottle"), .gives = "oil", .sound = "drone1", .volume = 0.4},
    {.tag = "paper converter", .takes = CollectableTag("stick"), .gives = "paper", .sound = "drone1", .volume = 0.4},
};

void fadeMove(Modules& m, Vec2 to, std::optional<CollectableTag> key = {}) {
    // The place and the key are copied into the closure, because it may run after this function
    // has returned.
    m.game.screenChange("gamemap", [&m, to, key] {
        m.explorer.moveTo(to);
        // Without a key this is true only for empty hands, so a plain teleport leaves a carried
        // thing alone. The save comes last and so holds both the new place and the loss of the
        // key.
        if (m.explorer.carryTag == key) m.explorer.removeCarry();
        m.data.saveData();
    });
}

void teleport(Modules& m, const Teleport& way) {
    if (way.fades) return fadeMove(m, way.to);
    m.explorer.moveTo(way.to);
    m.audio.playSound("fastswing", 0.2);
}

void basement(Modules& m) {
    if (m.explorer.isCarryByTag("basement_key")) return fadeMove(m, {27776, 1024}, CollectableTag("basement_key"));
    m.npc.talk("basement",
               "Locked. You need the basement key. Something down there is humming, and it knows the words.", 7);
}

void dispense(Modules& m, const Dispenser& dispenser) {
    // One comparison covers both kinds of dispenser. The oil dispenser works only with a bottle in
    // the hands, and the metal mine, which takes nothing, only with empty ones.
    if (m.explorer.carryTag != dispenser.takes) return;
    m.explorer.carryTag = dispenser.gives;
    m.audio.playSound(dispenser.sound, dispenser.volume);
}

void stickDepot(Modules& m) {
    // The test in dispense would stop this as well, but only after a random number had been drawn.
    if (m.explorer.carryTag) return;
    const bool isRosin = m.random(1, 20) == 17;
    dispense(m, isRosin ? Dispenser{.gives = "rosin", .sound = "drone1", .volume = 0.2} : Dispenser{.gives = "stick"});
}

/// The product is chosen at the end, and takes the place of whatever is in the hands.
void convert(Modules& m, CollectableTag fuel, double seconds, std::function<CollectableTag()> product) {
    // The fuel must lie on a fuel cell; carrying it is not enough. It is removed at the start, so
    // a second press during the wait needs new fuel.
    if (!m.collectable.isFuel(fuel)) return;
    m.collectable.removeFuelFromCell(fuel);
    m.audio.playSound("glow", 0.9);
    m.actionBox.showProgressBar(seconds);
    // The product function is moved into the closure because convert returns long before the
    // delivery. The printer thus picks its paint when the time is up, not at the press.
    const auto deliver = [&m, product = std::move(product)] {
        m.explorer.carryTag = product();
        m.audio.playSound("ok", 0.9);
        m.actionBox.hideProgressBar();
    };
    m.collectable.collectableTimer.waitCallback({.seconds = seconds, .completion = deliver, .waitsForReturn = true});
}

void bananaConverter(Modules& m) {
    convert(m, "barrel", 20, [] { return CollectableTag("banana"); });
}

void printer(Modules& m) {
    convert(m, "filament", 2, [&m] { return trueOrFalse<CollectableTag>(m.random, "paint1", "paint2"); });
}

void router(Modules& m) {
    if (!m.explorer.isCarryByTag("circuit")) return;
    // The circuit is spent here because createCollectable empties the hands only if the cell is
    // free. The new thing may also be crafted at once with something already lying there.
    m.explorer.removeCarry();
    m.collectable.createCollectable(m.collectable.getRandomCollectable(), {6528, 1920});
    m.audio.playSound("robus", 0.2);
}

/// The player may have opened or closed it by hand.
void setConsoleOpen(Modules& m, bool isOpen) {
    // openConsole is used for both directions, so calling it when the state is already right would
    // flip it.
    if (m.console.isOpen != isOpen) m.console.openConsole();
}

void unlockKibo(Modules& m) {
    for (const char* line : {"Loading floppy disk...", "Starting script...", "Kibo is unlocked!"}) {
        m.console.pool(line, palette::terracotta);
    }
    m.audio.playSound("ctf");
    // Kibo stays locked until the four seconds are over. The award precedes the save, so the saved
    // game includes it.
    const auto unlock = [&m] {
        setConsoleOpen(m, false);
        m.roster.awardCharacter("kibo", "Kibo");
        m.data.saveData();
    };
    m.collectable.collectableTimer.waitCallback({.seconds = 4, .completion = unlock, .exit = MapExit{"rewardScreen"}});
}

void findWallet(Modules& m) {
    m.console.pool("You found a crypto wallet! +$10.000 to your balance", palette::terracotta);
    // The money is added at once, but the save waits for the end of the five seconds.
    m.roster.current().money += 10000;
    m.audio.playSound("prize3", 0.2);
    const auto finish = [&m] {
        setConsoleOpen(m, false);
        m.audio.playSound("coins", 0.4);
        m.data.saveData();
    };
    m.collectable.collectableTimer.waitCallback({.seconds = 5, .completion = finish});
}

void computer(Modules& m) {
    if (!m.explorer.isCarryByTag("floppy_disk")) return;
    m.explorer.removeCarry();
    setConsoleOpen(m, true);
    // The first disk unlocks Kibo, and later ones find the wallet. Both print to the console,
    // which is why it is opened before the choice.
    m.roster.isLocked("kibo") ? unlockKibo(m) : findWallet(m);
}

void bench(Modules& m) {
    m.explorer.moveTo({m.explorer.explorerX, m.explorer.explorerY - 64});
}

// A plain function pointer is enough, since no row captures anything, and it lets the table be
// constexpr.
struct Action {
    std::string_view tag;
    void (*run)(Modules&);
};

constexpr Action actions[] = {
    {"basement", basement},
    {"bench", bench},
    // The bus never comes.
    {"travel", [](Modules&) {}},
    {"stick depot", stickDepot},
    {"banana converter", bananaConverter},
    {"printer", printer},
    {"router", router},
    {"computer", computer},
    {"recipe book", [](Modules& m) { m.game.screenChange("recipestate"); }},
    {"closet", [](Modules& m) { m.game.screenChange("hatstate"); }},
    {"pawnman", talks::pawnman},
    {"golfer", talks::golfer},
    {"coffee", talks::coffee},
    {"loader", talks::loader},
    {"enthusiast", talks::enthusiast},
    {"drone", talks::drone},
    {"bandit", talks::bandit},
    {"impulse", talks::impulse},
    {"operator", talks::antennaOperator},
    {"james", talks::james},
    {"antenna", talks::antenna},
};

}  // namespace

// The closures refer to rows of the tables, which live as long as the program, and to the modules,
// which must outlive the map. A tag found in two tables keeps its first callback, because emplace
// does not replace an entry.
ActionCallbacks makeActionCallbacks(Modules& m) {
    ActionCallbacks callbacks;
    for (const Teleport& way : teleports) callbacks.emplace(way.tag, [&m, &way] { teleport(m, way); });
    for (const Dispenser& each : dispensers) callbacks.emplace(each.tag, [&m, &each] { dispense(m, each); });
    for (const Action& action : actions) callbacks.emplace(action.tag, [&m, &action] { action.run(m); });
    return callbacks;
}

}  // namespace k7
