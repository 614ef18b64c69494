/*
 * Turns a spell's tag into the script that plays it, and holds the endings that scripts share.
 * keepTurn gives the turn back to the player. branch goes on to the next enemy when the wave is
 * cleared, and otherwise calls survive, which lets the enemy act. finish is the short way into
 * branch, with the defeated enemies taken away first. Damage goes through strike, which only
 * lowers health, so a fallen enemy stays in the arena until removeDefused is called.
 */
#include "abilities/spells/spellScripts.hpp"

#include <algorithm>

#include "abilities/coffeePot.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/player/buffs.hpp"
#include "services/bio.hpp"

namespace k7 {

Script SpellScripts::play(SpellTag tag) {
    struct Action {
        SpellTag tag;
        Script (SpellScripts::*script)();
    };
    // The lookup below has no fallback for a tag that is not listed, so a new row in spellTypes
    // needs a row here too. The order of the rows does not matter.
    static constexpr Action allSpells_Actions[] = {
        {"heal", &SpellScripts::heal_spell},
        {"superKick", &SpellScripts::superKick_spell},
        {"uzi", &SpellScripts::uzi_spell},
        {"helpFromAbove", &SpellScripts::helpFromAbove_spell},
        {"blade", &SpellScripts::blade_spell},
        {"cartridge", &SpellScripts::cartridge_spell},
        {"kiboSpell", &SpellScripts::kiboSpell_spell},
        {"axeSpell", &SpellScripts::axe_spell},
        {"purr", &SpellScripts::purr_spell},
        {"coffeeBreak", &SpellScripts::coffeeBreak_spell},
        {"milkSpell", &SpellScripts::milk_spell},
        {"antennaSpell", &SpellScripts::antenna_spell},
        {"driverSpell", &SpellScripts::driver_spell},
        {"holeSpell", &SpellScripts::hole_spell},
        {"butterflySpell", &SpellScripts::butterfly_spell},
        {"noteSpell", &SpellScripts::note_spell},
        {"secretSpell", &SpellScripts::secret_spell},
        {"hpStealSpell", &SpellScripts::hpSteal_spell},
        {"diceSpell", &SpellScripts::dice_spell},
        {"spikeSpell", &SpellScripts::spike_spell},
        {"mesmerismSpell", &SpellScripts::mesmerism_spell},
        {"nuclearSpell", &SpellScripts::nuclear_spell},
        {"scanSpell", &SpellScripts::scan_spell},
        {"scan2Spell", &SpellScripts::scan2_spell},
        {"downloadSpell", &SpellScripts::download_spell},
        {"geminiSpell", &SpellScripts::gemini_spell},
        {"harvestSpell", &SpellScripts::harvest_spell},
        {"skipSpell", &SpellScripts::skip_spell},
        {"replaceSpell", &SpellScripts::replace_spell},
        {"weatherSpell", &SpellScripts::weather_spell},
    };
    static_assert(std::size(allSpells_Actions) == SpellTag::count, "every spell needs a script");

    // play is a plain function and not a coroutine, so the turn is taken during the call itself.
    m.player.canAttack = false;
    return (this->*std::ranges::find(allSpells_Actions, tag, &Action::tag)->script)();
}

Script SpellScripts::fail(SpellTag tag) {
    co_await wait(0.4);
    say("failure", 50, at({m.player.x + 64, m.player.y}, palette::greyGreen));
    sound("plick2");
    co_await wait(1);
    m.game.timeHold = true;
    // createFee charges the energy only while it is below the maximum. A lost kiboSpell therefore
    // has to empty the meter, or no other could be earned.
    if (tag == "kiboSpell") m.player.energy = 0;
    survive();
}

Script SpellScripts::keepTurn() {
    m.game.timeHold = false;
    // Shorter than any frame, so that the coffee pot never sees the turn taken.
    co_await wait(0.001);
    m.player.canAttack = true;
}

Script SpellScripts::finish(std::string_view banner) {
    return branch(m.enemy.removeDefused(), {.banner = banner});
}

// With the default path the reward comes 1 second after the banner and the next enemy right behind
// it. With secondsToNext at 0.7 the enemy comes at 1.7 seconds. timeHold is released last, so that
// Spells::click casts nothing in between.
Script SpellScripts::branch(bool isCleared, KillPath path) {
    if (!isCleared) co_return survive();

    if (path.bannerImage) {
        m.hint.createImageHint(std::string(path.banner), m.item.icons[*path.bannerImage], path.bannerFrames);
    } else if (!path.banner.empty()) {
        say(std::string(path.banner), path.bannerFrames);
    }
    m.game.shove();
    sound("levelup");
    if (path.secondsToFee > 0) co_await wait(path.secondsToFee);
    if (!path.isFeeLast) m.spells.createFee();
    if (path.secondsToNext > 0) co_await wait(path.secondsToNext);
    m.enemy.createNext();
    if (path.isFeeLast) m.spells.createFee();
    m.game.timeHold = false;
}

void SpellScripts::survive() {
    m.enemy.hurt = false;
    // A banner's end or a marker's pick may have given the turn back meanwhile, and the enemy would not take it.
    m.player.canAttack = false;
    // This is the timer that the script was handed to, so survive has to be the last step of a
    // script.
    m.game.gameTimer.destroy();
    m.enemy.attackAfterSpells();
}

LiveEnemy* SpellScripts::target() const {
    return m.enemy.allEnemies.empty() ? nullptr : m.enemy.allEnemies.front().get();
}

// Without an enemy nothing happens. Health may drop below zero, as nothing is clamped here.
void SpellScripts::strike(double damage) {
    if (LiveEnemy* enemy = target()) enemy->health -= damage;
}

void SpellScripts::smash(double damage) {
    strike(damage);
    sound("defeat");
}

// The effect happens while play is still running, and only keepTurn is left for the timer. max
// keeps health that is already above the total: 30 of 100 becomes 100, but 140 of 100 stays 140.
Script SpellScripts::heal_spell() {
    Player& player = m.player;
    say("REGENERATION", 70, at({player.x + 128, player.y + Player::h}));
    player.health = std::max(player.health, player.totalHealth);
    return keepTurn();
}

Script SpellScripts::milk_spell() {
    m.buffs.removeAllBuffs();
    sound("moo");
    return keepTurn();
}

Script SpellScripts::coffeeBreak_spell() {
    m.coffee.occasion = true;
    return keepTurn();
}

Script SpellScripts::secret_spell() {
    const double amount = SpellTag("secretSpell")->amount;
    // The text is translated with its placeholder still in it, so one translation serves whatever
    // the amount is.
    say(withFigure(m.bio.locale("+{amount} HP"), "amount", num(amount)), 100, atAvatar());
    m.player.gainHealth(amount);
    return keepTurn();
}

Script SpellScripts::dice_spell() {
    m.item.createRandom();
    return keepTurn();
}

}  // namespace k7
