/*
 * Decides how each person or device on the map answers, from what the avatar carries and the state
 * of the game. The functions pick a line and its seconds and hand them to Npc::talk, with a
 * completion or an exit where something follows. A completion also runs when the talk is cut
 * short, so rewards belong there. An exit's onLeaving runs only if the screen really changes, so
 * that is where the things spent on a minigame are taken. These lambdas run after their function
 * has returned, so they capture the long-lived modules and no locals by reference.
 */
#include "world/talks.hpp"

#include <fmt/core.h>

#include "battle/player/roster.hpp"
#include "frame/chance.hpp"
#include "services/audio.hpp"
#include "services/data.hpp"
#include "world/collectable.hpp"
#include "world/explorer.hpp"
#include "world/golf.hpp"
#include "world/npc.hpp"

// A box closes by itself, so a line keeps to about 17 letters for each of its seconds.
namespace k7::talks {
namespace {

// The sound marks the end of the talk, as it is played by the completion and not when the box
// opens.
void chat(Modules& m, std::string_view title, std::string text, double seconds) {
    m.npc.talk(title, std::move(text), seconds, [&m] { m.audio.playSound("perc"); });
}

void reachAntennaOperator(Modules& m) {
    // The award is a completion, which runs before the exit is acted on: the character is unlocked
    // and saved by the time the reward screen opens, and stays so if the switch is dropped.
    const auto unlock = [&m] {
        m.roster.awardCharacter("antenna operator", "Antenna Operator");
        m.audio.playSound("drone1", 0.5);
        m.data.saveData();
    };
    m.npc.talk(
        "antenna",
        "A satellite signal! \"Antenna Operator here. I have been on hold for six years. Stay there, I am coming "
        "down.\"",
        7, unlock, MapExit{"rewardScreen"});
}

}  // namespace

void loader(Modules& m) {
    if (!m.explorer.carryTag) {
        return m.npc.talk("loader", "Bring me a barrel of oil and I'll refill your supply. The recipe book shows how.",
                          5);
    }
    // Any other load is met with silence: no box opens and nothing is taken.
    if (!m.explorer.isCarryByTag("barrel")) return;
    m.explorer.removeCarry();
    m.audio.playSound("drone1", 0.4);
    Character& character = m.roster.current();
    // The tank is set to its maximum whatever was left in it, and only for the current character.
    character.oilCharge = character.maxOilCharge;
    m.data.saveData();
    m.npc.talk("loader", "Glug, glug, done. Your oil is full, so go and pick a fight. Not with me.", 5);
}

void james(Modules& m) {
    // The wish has three cases: none yet, so one is made; carried, so it is traded; or not
    // carried, so he repeats it. The reference lets the completions change the module's own wish.
    auto& wish = m.collectable.jamesDesire;
    if (!wish) {
        const auto makeWish = [&m, &wish] {
            m.audio.playSound("marker");
            // The draw includes both ends, so subtracting 1 gives an index from 0 to count - 1.
            wish = CollectableTag::at(m.random.integer(1, CollectableTag::count) - 1);
        };
        m.npc.talk("james",
                   "I packed forty lootboxes and nothing useful. Bring me what I need and one of them is yours.", 6,
                   makeWish);
    } else if (m.explorer.isCarryByTag(*wish)) {
        const auto reward = [&m, &wish] {
            m.audio.playSound("drone1", 0.5);
            wish.reset();
            // The box overwrites the carried tag, which uses up the wished thing without a call to
            // removeCarry.
            m.explorer.carryTag = CollectableTag("box");
        };
        m.npc.talk("james", "That's the one, thank you! Here is your lootbox. If it ticks, that's normal.", 5, reward);
    } else {
        m.npc.talk("james",
                   fmt::format("Still waiting for the {}. The lootbox is waiting too, and it is less patient.",
                               (*wish)->title),
                   6, [&m] { m.audio.playSound("odd"); });
    }
}

void antenna(Modules& m) {
    // The console is only checked and never taken, so the same one serves for another try.
    if (!m.explorer.isCarryByTag("console")) {
        return m.npc.talk("antenna", "You need a console. Your ear on the dish does not count.", 4);
    }
    constexpr const char* meteors = "Nothing but meteor reflections so far. Try again.";
    // The meteors line fills two of the five slots, so draws 1 and 2 both end in it.
    constexpr const char* signals[] = {
        meteors,
        meteors,
        "Intercepted: \"...and whoever took my yoghurt from orbit...\"",
        "\"Tired of gravity? Visit Phobos! Children float free.\"",
        "Meow meow meeeow. Meeeow meow. A cat, in fluent Morse code.",
    };
    const int draw = m.random.integer(1, 5);
    // A 5 reaches the operator while that character is locked. Afterwards it falls through to
    // signals[4], the cat.
    if (draw == 5 && m.roster.isLocked("antenna operator")) return reachAntennaOperator(m);
    m.npc.talk("antenna", signals[draw - 1], 4);
}

void pawnman(Modules& m) {
    // With nothing to sell the talk has no exit, so the pawn screen stays shut.
    if (m.roster.current().inventory.empty()) {
        return m.npc.talk("pawnman", "An empty bag? I see nothing worth buying.", 3);
    }
    m.npc.talk("pawnman", "Welcome, friend! Let's undervalue your things.", 3, {}, MapExit{"npc_pawnman"});
}

void golfer(Modules& m) {
    if (!m.explorer.isCarryByTag("golfballs")) {
        return m.npc.talk("golfer", "No golf balls, no game. Mine are all in the pond.", 4);
    }
    // Passed as onLeaving: while the switch is refused, or if it is dropped, the player keeps the
    // balls and no round is set up.
    const auto teeOff = [&m] {
        m.explorer.removeCarry();
        m.golf.initGolf();
    };
    m.npc.talk("golfer", "Fresh balls! Fancy a round? I promise to win politely.", 4, {}, MapExit{"minigolf", teeOff});
}

void coffee(Modules& m) {
    if (!m.explorer.isCarryByTag("coffee_pass")) {
        return m.npc.talk("Coffee",
                          "No coffee pass, no shift. We don't sell them, you craft one. That is the interview.", 6);
    }
    // The pass is spent in the same way, only as the shift's screen change begins.
    const auto startShift = [&m] { m.explorer.removeCarry(); };
    m.npc.talk("Coffee",
               "Click ten falling beans, let them grind, then click the pot to serve. Dropped beans cost time.", 6, {},
               MapExit{"minicoffee", startShift});
}

void enthusiast(Modules& m) {
    chat(m, "enthusiast", "Ever heard Crude Awakening? Best band alive. One chord, but they really mean it.", 6);
}

void drone(Modules& m) {
    chat(m, "drone", "Your call matters to u... The server closed the connection.", 4);
}

void bandit(Modules& m) {
    if (const auto good = m.collectable.routerGood) {
        chat(m, "bandit", fmt::format("I delivered your {}. It fell off a truck. I was driving.", good->view()), 5);
    } else {
        chat(m, "bandit", "Nice bins you have at home. Shame if somebody tipped them.", 4);
    }
}

void impulse(Modules& m) {
    // Both lines must fit the same 6 seconds, which leave room for about 102 letters; the longer
    // one has 88.
    chat(m, "impulse",
         trueOrFalse(m.random,
                     "Keep clear of radioactive materials. I didn't, and now I can read in bed without a lamp.",
                     "I lost the key again. It should be easy to find, it glows. But then so does everything."),
         6);
}

void antennaOperator(Modules& m) {
    // The title is the kind "operator", so that talkOffMap finds the person and clears the guide
    // mark.
    m.npc.talk("operator", "No, you can't have the antenna's access key. I'm not even allowed to have it.", 5);
}

}  // namespace k7::talks
