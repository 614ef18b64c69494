// Spells that play a short show and then deal a fixed amount.

#include <algorithm>
#include <cmath>

#include "abilities/spells/spellScripts.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/player/roster.hpp"
#include "services/bio.hpp"
#include "world/weather.hpp"

namespace k7 {

// With a maximum of 40 the result lies between 81 and 90. Each call rolls anew, so a script that
// wants to show the figure has to keep it.
double SpellScripts::rollHeavyDamage() {
    return 2 * m.player.damageInForce().max + m.random(1, 10);
}

// It has to run before removeDefused, while the fallen enemy can still be found. An enemy that
// lives, or none at all, ends it without a wait; otherwise it adds 0.9 seconds. The pointer is not
// used after the first wait.
Script SpellScripts::knell() {
    const LiveEnemy* enemy = target();
    if (!enemy || enemy->health > 0) co_return;
    for (int blow = 0; blow < 3; ++blow) {
        sound("defeat");
        co_await wait(0.3);
    }
}

Script SpellScripts::superKick_spell() {
    Vec2& ball = m.spellEffects.sprites.superKick;
    m.spellEffects.start(Show::superKickAttack);
    // The ball takes 1 second to reach the enemy and 1 second to come back, and the two waits
    // below follow that timing, so the damage falls on the moment of contact. The place to return
    // to is read now, before the flight.
    m.game.flux.to(1, {{ball.x, 964}}).after(1, {{ball.x, m.player.x + 64}}).ease(Ease::quadin);
    m.hint.createImageHint("STARS", m.spellEffects.pSystem.texture, 35);
    sound("swing");
    co_await wait(1);
    strike(m.player.spellDamage);
    // survive clears this flag again when the enemy lives on.
    m.enemy.hurt = true;
    say("-" + num(m.player.spellDamage), 60);
    sound("superKick");
    co_await wait(1);
    m.spellEffects.stopAllAttacks();
    co_await finish("incomparably");
}

// The four legs of the flight take 0.5 seconds each, and the loop below plays one swing for each
// of them. The blade then rests for a second at its last place before the damage is dealt. With
// isFeeLast the next enemy appears before the reward is paid.
Script SpellScripts::blade_spell() {
    static constexpr KillPath killPath{.banner = ">_<", .isFeeLast = true};
    auto& blade = m.spellEffects.sprites.bladeAttack;
    m.spellEffects.start(Show::blade);
    sound("swing");
    // clang-format off
    m.game.flux.to(0.5, {{blade.x, 900}, {blade.y, 200}, {blade.r, -5}}).ease(Ease::elasticinout)
        .after(0.5, {{blade.x, 650}, {blade.r, 0.9}}).ease(Ease::elasticinout)
        .after(0.5, {{blade.x, 1200}, {blade.y, 200}, {blade.r, -0.69}}).ease(Ease::elasticinout)
        .after(0.5, {{blade.x, 700}, {blade.y, 328}, {blade.r, 10}}).ease(Ease::elasticinout);
    // clang-format on
    for (int leg = 0; leg < 4; ++leg) {
        sound("swing");
        co_await wait(0.5);
    }
    co_await wait(1);
    m.spellEffects.stopAllAttacks();
    m.enemy.hurt = true;
    say("-" + num(m.player.spellDamage), 60);
    smash(m.player.spellDamage);
    co_await wait(1);
    co_await branch(m.enemy.removeDefused(), killPath);
}

Script SpellScripts::cartridge_spell() {
    static constexpr KillPath killPath{.banner = "CODE++", .bannerFrames = 50, .secondsToNext = 0.7};
    co_await wait(1);
    sound("typing");
    say("HACKING...", 80, at({m.player.x - Player::w / 2, m.player.y - Player::h / 2}));
    // The unlock is noted before the hack has an outcome, so it does not depend on the drone being
    // hurt or defeated.
    if (target() && target()->name == "drone" && m.roster.isLocked("drone")) m.player.droneUnlock = true;
    for (int bit = 0; bit < 18; ++bit) {
        // The digit is drawn in a statement of its own because C++ leaves the order open in which
        // a call's arguments are evaluated. This way it is always drawn before the position.
        const std::string digit = num(m.random(0, 1));
        say(digit, 80, at({m.random(932, 1060), 200}));
        co_await wait(0.1);
    }
    co_await wait(1);
    sound("damage");
    // The enemy is looked up again, since it may have changed during the waits. A poisonous one
    // loses no health, and with none in the arena no figure is shown. All three cases go on to
    // removeDefused.
    if (target() && target()->poison) {
        say("Nope.", 50);
    } else if (target()) {
        strike(m.player.spellDamage);
        say("-" + num(m.player.spellDamage), 60);
    }
    m.enemy.hurt = true;
    co_await wait(1);
    co_await branch(m.enemy.removeDefused(), killPath);
}

Script SpellScripts::axe_spell() {
    // The bonus is rolled once and kept, so that the banner and the blow agree. With a spell
    // damage of 30 the blow is between 31 and 40.
    const double bonus = m.random(1, SpellTag("axeSpell")->amount);
    auto& hammer = m.spellEffects.sprites.axeSpell;
    // The hammer starts from its declared place on each cast, unlike the ball and the blade,
    // because the last swing left it at the enemy. The emitter's rotation and spin are cleared
    // too, so that nothing set earlier turns it.
    hammer = SpellSprites{}.axeSpell;
    m.spellEffects.pSystem.settings.rotation = m.spellEffects.pSystem.settings.spin = {};
    m.spellEffects.start(Show::axeAttack);
    // The hammer is drawn back for 1 second and swung for 0.3. The wait of 1.4 seconds below
    // leaves 0.1 to spare before the show is switched off.
    m.game.flux.to(1, {{hammer.r, -0.2}, {hammer.x, 472}})
        .after(0.3, {{hammer.r, 1}, {hammer.x, 928}})
        .ease(Ease::quadin);
    sound("swing");
    co_await wait(1.4);
    m.spellEffects.stopAllAttacks();
    m.enemy.hurt = true;
    const double damage = m.player.spellDamage + bonus;
    say("HAMMER: -" + num(damage), 80);
    smash(damage);
    co_await wait(1.2);
    co_await finish("*DONK*");
}

Script SpellScripts::purr_spell() {
    static constexpr KillPath killPath{.banner = "  *ITCHY*", .bannerImage = ItemTag("nolan")};
    const double bonus = m.random(20, 30);
    Vec2& scratch = m.spellEffects.sprites.purrSpell;
    scratch = SpellSprites{}.purrSpell;
    // The movement starts 0.3 seconds before the show does, so its first part is not seen. It ends
    // after 0.7 seconds, and the scratch then stays at its goal for the last 0.3 seconds of the
    // show.
    m.game.flux.to(0.7, {{scratch.x, 852}, {scratch.y, 200}}).ease(Ease::quintinout);
    co_await wait(0.3);
    m.spellEffects.start(Show::purrAttack);
    co_await wait(0.7);
    m.spellEffects.stopAllAttacks();
    m.enemy.hurt = true;
    const double damage = m.player.spellDamage + bonus;
    say("SCRATCH: -" + num(damage), 80);
    strike(damage);
    sound("meow");
    co_await wait(1.2);
    co_await branch(m.enemy.removeDefused(), killPath);
}

Script SpellScripts::antenna_spell() {
    static constexpr int frames[] = {1, 2, 3, 2, 1};
    static constexpr struct {
        double delay;
        const char* text;
    } log[] = {{0.1, "receiving..."}, {0.1, "processing..."}, {0.2, "updating..."}, {0.1, "downloading..."}};

    sound("alarm");
    // branch and survive leave sceneMute alone, so the script has to switch it off itself before
    // it calls finish.
    m.audio.sceneMute = true;
    m.spellEffects.start(Show::antennaAttack);
    // The five pictures go up to the third and back, 0.15 seconds apart, and end on the first.
    for (const int frame : frames) {
        co_await wait(0.15);
        m.spellEffects.sprites.antennaFrame = frame;
        sound("pop");
    }
    co_await wait(0.5);
    m.enemy.hurt = true;
    for (const auto& line : log) {
        co_await wait(line.delay);
        say(line.text, 80);
        sound("plick");
    }
    co_await wait(0.7);
    say("complete", 80);
    sound("line");
    smash(rollHeavyDamage());
    co_await wait(1);
    m.spellEffects.stopAllAttacks();
    m.audio.sceneMute = false;
    co_await wait(1.2);
    co_await finish("++Satellite POWER");
}

Script SpellScripts::driver_spell() {
    m.spellEffects.start(Show::driverAttack);
    co_await wait(1);
    sound("golfkick");
    co_await wait(0.05);
    sound("golfmiss");
    // The swing picture is held for 1.5 seconds. Afterwards the golfer's picture is set by name,
    // not from a remembered one, and that has to happen here because the shared endings do not
    // touch the texture.
    m.player.texture = m.roster.golfer2;
    m.enemy.hurt = true;
    co_await wait(0.5);
    sound("plick");
    say("*PEW*", 80);
    smash(rollHeavyDamage());
    co_await wait(1);
    m.player.texture = m.roster.picture("golfer");
    m.spellEffects.stopAllAttacks();
    co_await finish("GOLF");
}

Script SpellScripts::butterfly_spell() {
    static constexpr const char* thoughts[] = {"sleeping...",  "thinking...",  "nothing...",
                                               "something...", "different...", "same..."};
    int& dream = m.spellEffects.sprites.dream;
    // The count starts over on each cast and rises once for each thought. Six thoughts take it
    // from 1 to 7, and arch_ in SpellEffects holds seven pictures, so the list and the pictures
    // must be kept in step.
    dream = 1;
    m.audio.sceneMute = true;
    m.spellEffects.start(Show::butterflyAttack);
    co_await wait(0.5);
    sound("butterfly2");
    for (const char* thought : thoughts) {
        // The furthest left edge at which the text still ends 32 pixels before the window's right
        // side. A thought 200 pixels wide may start no further than win_w - 232.
        const double rightmost = win_w - 32 - m.text.calculatorW(thought);
        say(thought, 35, at({std::min(m.random(1, win_w), rightmost), m.random(1, win_h)}));
        co_await wait(0.5);
        ++dream;
    }
    sound("line");
    say("Loosing sense of time", 35);
    m.enemy.hurt = true;
    co_await wait(0.5);
    m.spellEffects.stopAllAttacks();
    strike(m.player.spellDamage);
    say("-" + num(m.player.spellDamage), 35, atSlot());
    // The pause for a fallen enemy belongs before finish, which takes it away.
    co_await knell();
    co_await wait(1);
    say("Waking up...", 35);
    m.audio.sceneMute = false;
    co_await wait(1);
    co_await finish();
}

Script SpellScripts::note_spell() {
    sound("note");
    co_await wait(0.5);
    m.hint.createImageHint("divided", m.item.icons["script"], 35);
    m.enemy.hurt = true;
    co_await wait(0.5);
    if (LiveEnemy* enemy = target()) {
        const double old = enemy->health;
        // Half the health stays, plus up to a hundredth of the old value, rounded down. From 200
        // that leaves 100 to 102. A health of 1 becomes 0, which knell and removeDefused then
        // find.
        enemy->health = std::floor(old / 2 + m.random(0, old / 100));
        say(num(old) + "/2=" + num(enemy->health), 50, at({Enemy::slot.x, Enemy::slot.y + 256}));
    }
    co_await knell();
    co_await wait(1);
    co_await finish();
}

Script SpellScripts::download_spell() {
    double& progress = m.spellEffects.sprites.progress;
    // The bar is emptied before the show starts, so the last download's fill is not seen.
    progress = 0;
    sound("alarm");
    m.audio.sceneMute = true;
    co_await wait(1);
    say("looking for obj...", 50);
    co_await wait(1);
    // Only this line depends on an enemy being there; without one the rest of the script still
    // plays, and smash deals nothing.
    if (target()) say(m.bio.locale("Connected to ") + m.bio.locale(target()->name), 50);
    sound("line");
    co_await wait(1);
    say("Processing...", 50);
    sound("line");
    co_await wait(1);
    m.spellEffects.start(Show::downloadAttack);
    co_await wait(1);
    // The bar fills evenly, and the wait below matches its 3 seconds, so the sound comes when it
    // is full.
    m.game.flux.to(3, {{progress, 380}}).ease(Ease::linear);
    co_await wait(3);
    sound("line");
    co_await wait(1);
    m.enemy.hurt = true;
    say("-" + num(m.player.spellDamage), 50, atSlot());
    smash(m.player.spellDamage);
    m.spellEffects.stopAllAttacks();
    co_await wait(1);
    m.audio.sceneMute = false;
    co_await wait(1);
    co_await finish();
}

Script SpellScripts::weather_spell() {
    // The bonus is fixed at the cast, from the health of that moment and not from the maximum.
    // With 90 health, 15 percent is 13.5, rounded down to 13.
    const double bonus = std::floor(m.player.health * (SpellTag("weatherSpell")->amount / 100));
    const Image& icon = m.spells.spellIcons["weatherSpell"];
    co_await wait(0.5);
    m.hint.createImageHint("warning!", icon, 60);
    for (int gust = 0; gust < 3; ++gust) {
        m.audio.playSound("fairy", 0.7);
        co_await wait(1);
        m.weather.initWeather(35, m.weather.snow);
    }
    // The damage is dealt 3.5 seconds after the start, behind three gusts of a second each. The
    // healing follows at once, whether the enemy falls or not, and only its figure is shown a
    // second later.
    strike(m.player.spellDamage);
    m.hint.createImageHint("-" + num(m.player.spellDamage), icon, 60, atSlot());
    m.audio.playSound("bluetooth", 0.9);
    m.player.gainHealth(bonus);
    co_await wait(1);
    m.audio.playSound("bluetooth", 0.9);
    m.hint.createImageHint("+" + num(bonus), icon, 60, at({m.player.x + Player::w / 2, m.player.y}));
    co_await wait(1);
    co_await finish();
}

}  // namespace k7
