// Spells that work through things which SpellEffects moves and lets hit.

#include <cmath>

#include "abilities/spells/spellScripts.hpp"
#include "frame/effects.hpp"
#include "services/bio.hpp"

namespace k7 {

// Fires one bullet per 0.2 s, then deals the whole volley in a single blow. The number of bullets
// is the tag's amount plus the items held with the weatherWarfare tag, so an amount of 10 with two
// such items gives 12 bullets and 2.4 s of firing.
Script SpellScripts::uzi_spell() {
    static constexpr KillPath killPath{.banner = "PEW", .secondsToFee = 0.5};
    SpellEffects& effects = m.spellEffects;
    const int bullets = static_cast<int>(SpellTag("uzi")->amount) + m.item.countByTag("weatherWarfare");
    effects.start(Show::uziAttack);
    co_await wait(1);
    for (int i = 0; i < bullets; ++i) {
        effects.createUziBullet();
        sound("uzi");
        co_await wait(0.2);
    }
    // Together with the last 0.2 s of the loop this leaves the last bullet 1.7 s to land. Only
    // what volleyDamage has gathered by now is shown and dealt.
    co_await wait(1.5);
    m.enemy.hurt = true;
    say(m.bio.locale("totaldmg") + ": -" + num(effects.volleyDamage), 80);
    smash(effects.volleyDamage);
    co_await wait(1);
    effects.stopAllAttacks();
    const bool isCleared = m.enemy.removeDefused();
    co_await wait(1);
    co_await branch(isCleared, killPath);
}

Script SpellScripts::helpFromAbove_spell() {
    const auto count = static_cast<std::size_t>(SpellTag("helpFromAbove")->amount);
    SpellEffects& effects = m.spellEffects;
    effects.start(Show::helpFromAboveAttack);
    co_await wait(1);
    say("Dark Matter", 30);
    for (std::size_t i = 0; i < count; ++i) {
        co_await wait(0.05);
        // Every shuriken gets its own share, rounded up: a spellDamage of 100 gives 2 each.
        effects.allShurikens.push_back(
            {.x = m.random(1, 640), .y = m.random(1, 720), .dmg = std::ceil(m.player.spellDamage / 50)});
        // A dead player only silences the spell. The script still runs to its end, because finish
        // has to be reached.
        if (m.player.isAlive()) sound("pop");
    }
    co_await wait(1);
    say("Attack", 50);
    // The player's death empties the list.
    for (std::size_t i = 0; i < effects.allShurikens.size(); ++i) {
        // The list can change during each wait, so the loop goes by index and asks for the size
        // again before each access. An iterator kept across the wait could dangle.
        effects.allShurikens[i].trigger = true;
        co_await wait(0.09);
    }
    co_await wait(2);
    strike(effects.volleyDamage);
    m.enemy.hurt = true;
    say("-" + num(effects.volleyDamage), 60);
    if (m.player.isAlive()) sound("defeat");
    co_await wait(2);
    effects.stopAllAttacks();
    co_await finish(">>>");
}

// Deals no damage of its own. It leaves spikes standing in allSpikes, where Enemy::updateDrones
// lets them take drones through popSpikeAt.
Script SpellScripts::spike_spell() {
    std::vector<Spike>& cacti = m.spellEffects.allSpikes;
    // Spikes of an earlier cast go first, so casts do not add up.
    cacti.clear();
    for (int i = 0; i < SpellTag("spikeSpell")->amount; ++i) {
        // The factor 128 puts the spikes between x 384 and 640 and between y 256 and 512.
        cacti.push_back({.x = 128 * m.random(3, 5), .y = 128 * m.random(2, 4), .hp = m.random.integer(2, 5)});
        sound("ink");
        co_await wait(0.2);
    }
    co_await wait(1.4);
    survive();
}

Script SpellScripts::kiboSpell_spell() {
    static constexpr KillPath killPath{.secondsToFee = 0, .isFeeLast = true};
    // Counted anew at each call, so the captions and the strike follow the stats and items of
    // their own moment.
    const auto damage = [this] { return m.player.spellDamage * m.item.countByTag("greenKibo"); };
    auto& kibosaur = m.spellEffects.sprites.kiboSpellAttack;
    // Assigning the whole sprite also resets the position, pan and mirroring that the last cast
    // left behind.
    kibosaur = {.kibo = true};
    m.player.energy = 0;
    // The flight lasts 1 + 4 + 4 + 2 = 11 s, and the script keeps step with it by its waits alone.
    // After 6.9 s the sprite is about halfway through its way back, which is when the hits begin;
    // change one side and the other must follow.
    m.game.flux.to(1, {{m.player.y, m.player.y + 1000}})
        .after(4, {{kibosaur.x, 2000}, {kibosaur.pan, 1}})
        .oncomplete([this] {
            m.hint.createImageHint("kibosaur", m.item.icons["greenKibo"], 60);
            m.spellEffects.sprites.kiboSpellAttack.sx = -1;
        })
        .after(4, {{kibosaur.x, -600}, {kibosaur.pan, -1}})
        .after(2, {{m.player.y, 300}})
        .ease(Ease::cubicinout);
    sound("pulseKick2");
    co_await wait(6.9);
    kibosaur.kibo = false;
    m.enemy.hurt = true;
    // These five are only for show; the whole damage comes after them.
    for (int hit = 0; hit < 5; ++hit) {
        sound("defeat");
        m.effects.createCloud({1028, m.random(200, 456)});
        // Each caption is rounded up by itself, so the five need not add up to what strike takes.
        say("-" + num(std::ceil(damage() / 5)), 60, at({m.random(900, 1028), m.random(200, 328)}));
        co_await wait(0.5);
    }
    strike(std::ceil(damage()));
    say("-" + num(std::ceil(damage())), 60);
    co_await wait(2);
    m.hint.createImageHint("Who is Kibo?", m.item.icons["greenKibo"], 60);
    const bool isCleared = m.enemy.removeDefused();
    co_await wait(1);
    co_await branch(isCleared, killPath);
}

// Changes settings that outlive the script, the burst's spin and rotation and the scene's mute, so
// its end has to deal with them. It calls neither strike nor smash itself.
Script SpellScripts::gemini_spell() {
    ParticleSettings& burst = m.spellEffects.pSystem.settings;
    burst.spin = {1, 2};
    burst.rotation = {};
    m.audio.sceneMute = true;
    m.hint.createImageHint("Gemini in jar", m.item.icons["jar"], 35);
    m.spellEffects.start(Show::geminiAttack);

    Vec2& jar = m.spellEffects.sprites.geminiSpell;
    // Three legs of 1.5 s, three dives of 1 s and an exit of 1.5 s make 9 s. The two waits of 5
    // and 4 s below add up to the same, so the damage sounds start when the jar has left.
    Tween flight = m.game.flux.to(1.5, {{jar.x, 1400}})
                       .after(1.5, {{jar.x, 500}, {jar.y, 500}})
                       .after(1.5, {{jar.x, 1000}, {jar.y, 256}});
    for (int dive = 0; dive < 3; ++dive) {
        // The variable must move on to the newest leg, so that the next dive, and at last the
        // exit, is hung behind it.
        flight = flight.after(0.5, {{jar.x, 760}, {jar.y, 64}}).after(0.5, {{jar.x, 1000}, {jar.y, 412}});
    }
    flight.after(1.5, {{jar.x, -256}}).ease(Ease::quadin);

    sound("gemini");
    co_await wait(5);
    burst.rotation = {0.3, 2 * pi};
    m.enemy.hurt = true;
    co_await wait(4);
    for (int hit = 0; hit < 4; ++hit) {
        sound("damage");
        co_await wait(0.3);
    }
    // Kept in a variable because the answer is needed only after the closing hints, once the sound
    // is back on.
    const bool isCleared = m.enemy.removeDefused();
    sound("defeat");
    co_await wait(1);
    m.hint.createImageHint("no jam here", m.item.icons["jar"], 80);
    sound("type");
    co_await wait(1);
    m.audio.sceneMute = false;
    m.spellEffects.stopAllAttacks();
    if (!isCleared) burst.spin = {};
    co_await branch(isCleared);
}

}  // namespace k7
