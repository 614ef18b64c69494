/*
 * Plays whole fights with random clicks, keys and direct changes of state, to show that no mixture
 * of them leaves the game stuck. A run sets up a random day, then alternates bursts of wild moves
 * with a calm stretch that must bring the turn back to the player. While time passes, a few
 * invariants are checked after every frame. The arena is kept from one run to the next, so
 * whatever a run leaves behind is carried into the following one.
 */
#include "abilities/coffeePot.hpp"
#include "services/clickable.hpp"
#include "services/message.hpp"
#include "support/arena.hpp"

namespace k7 {
namespace {

/// A player who does anything at any moment, and whose fight must come back to them all the same.
class Monkey {
public:
    // The game and the player's choices draw from separate generators with different seeds.
    explicit Monkey(std::uint64_t seed) : h(seed), random_(seed * 977) {}

    void playRun() {
        startDay();
        for (int burst = 0; burst < 12 && isInBattle(); ++burst) {
            for (int moves = random_.integer(1, 30); moves > 0 && isInBattle(); --moves) {
                doAnything();
                // One time in four no frame goes by, so that the next move lands in the same frame
                // as this one.
                pass(random_.integer(0, 3) == 0 ? 0 : random_.between(0, 1.2));
            }
            settle();
        }
        // Twelve bursts may not finish a fight; giving up makes sure that the run ends.
        if (isInBattle()) h.m.player.giveup = true;
        h.waitUntil([&] { return !isInBattle(); });
        // Nothing of the fight may stay behind: no pause, no open dialog, no job in the game's
        // timer.
        EXPECT_FALSE(h.m.game.pause || h.m.game.dialogManager.isOpen() || !h.m.game.gameTimer.empty());
    }

private:
    // Goes by exclusion: the pause page and those reached from it count as battle, since the fight
    // goes on after them.
    bool isInBattle() const {
        return h.screen() != "upgradeScreen" && h.screen() != "rewardScreen" && h.screen() != "gamemap";
    }
    bool oneIn(int n) { return random_.integer(1, n) == 1; }

    void startDay() {
        Modules& m = h.m;
        m.mutators = {};
        m.mutators.toggle(oneIn(3) ? MutatorTag("ctf") : MutatorTag::at(random_.integer(0, mutatorCardCount - 1)));
        // This is a toggle, so it switches the botnet off again if the draw above has just picked
        // it.
        if (oneIn(4)) m.mutators.toggle("botnet");
        m.roster.currentCharacter = CharacterName::at(random_.integer(0, CharacterName::count - 1));
        Character& character = m.roster.current();
        character.isLocked = false;
        character.oilCharge = character.day = 1;
        // Weak and sturdy values are mixed so that some fights end quickly, by either side's
        // death, and others last through many bursts.
        character.hp = oneIn(4) ? 40 : 20000;
        character.maxDamage = oneIn(2) ? 30 : 3000;
        h.show("upgradeScreen");
        h.clickButton("go");
        h.waitUntil([&] { return h.screen() == "gamefield"; });
        // Half the runs skip ahead, as the later enemies would seldom be reached by random play.
        if (oneIn(2)) h.meet(random_.integer(2, 50));
        usesKeys_ = oneIn(2);
    }

    void doAnything() {
        Modules& m = h.m;
        // On any page but the field the only moves are a key press, in runs that use keys, or a
        // button of that page.
        if (h.screen() != "gamefield") return oneIn(3) && usesKeys_ ? h.key("q") : leavePage(true);
        // Fourteen equal chances: striking the enemy and clicking anywhere have two of them each,
        // the other moves one.
        switch (random_.integer(0, 13)) {
            case 0:
            case 1:
                return h.click(Enemy::slot.centre());
            case 2:
                if (m.spells.allSpells.size() > 6) m.spells.allSpells.pop_back();
                return h.cast(SpellTag::at(random_.integer(0, SpellTag::count - 1)));
            case 3:
                return h.click({random_(448, 830), 340});
            case 4:
                return h.clickButton("pause");
            case 5:
                return m.item.createRandom(oneIn(3) ? "backpack" : ItemTag::at(random_.integer(0, ItemTag::count - 1)));
            case 6:
                if (!m.item.allItems.empty()) h.click(m.item.allItems[0].box().centre());
                return;
            case 7:
                return h.click(m.message.item.isActivate ? m.message.throwBox().centre() : Vec2{96, 620});
            case 8:
                m.coffee.occasion = true;
                return;
            case 9:
                // As an orb or a thrown item may, at any time.
                for (const EnemyPtr& enemy : m.enemy.allEnemies) enemy->health *= oneIn(2);
                return;
            case 10:
                // Without a backpack this would simply end the run, so the move is then left out.
                if (m.item.containByTag("backpack")) m.player.health = 0;
                return;
            case 11:
                // In a run without keys the count is multiplied by zero and nothing is pressed.
                for (int n = usesKeys_ * random_.integer(1, 5); n > 0; --n) h.key(oneIn(5) ? "q" : "b");
                return;
            default:
                return h.click({random_(0, win_w), random_(0, win_h)});
        }
    }

    // Takes one step towards the field. With wandering allowed, the pause page may lead on to
    // another page or, one time in forty, out of the battle; without it, repeated calls always
    // head back.
    void leavePage(bool mayWander) {
        constexpr std::string_view entries[] = {"return", "return", "location", "items", "settings", "language"};
        if (h.screen() != "pausestate") return h.clickButton("back");
        h.clickButton(!mayWander ? "return" : oneIn(40) ? "leave battle" : random_.pick(entries));
    }

    /// Lets time go by at some frame rate, watching what must always hold.
    void pass(double seconds) {
        // Long frames of an eighth of a second make several things fall due in one update.
        const double dt = oneIn(4) ? 1.0 / 8 : 1.0 / 60;
        for (; seconds > 0 && isInBattle(); seconds -= dt) {
            h.step(dt);
            ASSERT_LE(h.m.enemy.allEnemies.size(), 1u);
            // The index runs one behind the counter: at the seventh enemy it is 6. After the end
            // of the game or past the fiftieth enemy it must be back at 0.
            ASSERT_EQ(h.m.enemy.hierarchyIndex + 1,
                      h.m.game.endOfGame || h.m.player.enemyCounter > 50 ? 1 : h.m.player.enemyCounter);
            ASSERT_TRUE(h.screen() != "pausestate" || h.m.game.alphaGame == 1);
        }
    }

    /// Does only what the game asks for, until the player may strike a living enemy or the run is over.
    void settle() {
        Modules& m = h.m;
        // Toggling returns the new state, so this is true only if the botnet was on and has now
        // been switched off. It comes back on at the end.
        const bool hadBotnet = m.mutators.isOn("botnet") && !m.mutators.toggle("botnet");
        // The condition also acts: each time it is asked it makes at most one move, then answers
        // false so that the game can respond before the next look. Pages are left first, then a
        // blocking message and an offer are clicked away, and only then is the turn judged. Not
        // getting there within the limit is the failure this test looks for.
        h.waitUntil(
            [&] {
                if (!isInBattle()) return true;
                if (h.screen() != "gamefield") {
                    leavePage(false);
                } else if (m.message.windowBlock) {
                    h.click({1, 1});
                } else if (m.marker.isOffering()) {
                    h.click({500, 340});
                } else if (h.isMyTurn() && !m.game.pause && m.player.isAlive() && !m.enemy.allEnemies.empty()) {
                    // An enemy that is still there but dead does not count; the wait goes on until
                    // a living one stands in its place.
                    return h.foe().isAlive();
                }
                return false;
            },
            90);
        if (hadBotnet) m.mutators.toggle("botnet");
    }

    Arena h;
    Random random_;
    bool usesKeys_ = false;
};

class RandomBattle : public testing::TestWithParam<int> {};

}  // namespace

TEST_P(RandomBattle, TheTurnAlwaysComesBack) {
    Monkey monkey(GetParam());
    // A failed assertion leaves only the function it stands in, so the loop itself has to stop
    // after the first failure.
    for (int run = 0; run < 10 && !HasFailure(); ++run) monkey.playRun();
}

// The end of the range is left out: seeds 1 to 6, with up to ten runs each.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomBattle, testing::Range(1, 7));

}  // namespace k7
