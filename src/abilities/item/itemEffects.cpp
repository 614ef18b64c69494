// What an item does when it is picked up. The rules for items that are merely held stand where they apply.

#include <algorithm>
#include <cmath>

#include "abilities/item/item.hpp"
#include "abilities/spells/spellEffects.hpp"
#include "abilities/spells/spells.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/player/buffs.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"

namespace k7 {
namespace {

void sayAtPlayer(Modules& m, std::string text, Color color) {
    m.hint.createHint(std::move(text), 70, at(m.player.box().corner(), color));
}

void healOne(Modules& m) {
    ++m.player.health;
    m.audio.playSound("ink");
}

void cactus(Modules& m) {
    Player& player = m.player;
    const double share = ItemTag("cactus")->amount / 100;
    // Both bounds grow by the same share and are rounded up: with an amount of 10, a damage of 45
    // becomes 50.
    for (double* damage : {&player.maxDamage, &player.minDamage}) *damage = std::ceil(*damage + share * *damage);
    m.audio.playSound("ink");
    // The rest is for one character only, and stops once the chance has reached 0.9.
    if (m.roster.currentCharacter != "calendula" || player.basicCactusDmg >= 0.9) return;
    player.basicCactusDmg += 0.1;
    m.audio.playSound("ink");
}

void essence(Modules& m) {
    const double amount = ItemTag("essence")->amount;
    m.player.totalHealth += amount;
    m.player.health += amount;
}

void freeRobux(Modules& m) {
    Character& character = m.roster.current();
    const double amount = m.random(character.cost_rew, 2 * character.cost_rew);
    character.money += amount;
    // The sum counts twice, as money of the character and in the fee of the session.
    m.player.feePerSession += amount;
    m.hint.createImageHint("+" + num(amount), m.item.icons["freeRobux"], 60);
}

// The drawback that comes with the spell: at 80 health, each enemy present now gets 80 more
// maximum damage. Enemies added later are not touched.
void blade(Modules& m) {
    for (const auto& enemy : m.enemy.allEnemies) enemy->maxDamage += m.player.health;
}

void elixir(Modules& m) {
    // Set from the maximum alone, whatever the minimum was: 50 with an amount of 5 gives 45. It
    // stops at 0 when the amount is larger than the maximum.
    m.player.minDamage = std::max(m.player.maxDamage - ItemTag("elixir")->amount, 0.0);
}

void butterfliesDay(Modules& m) {
    int& missChance = m.enemy.missChance;
    // The steps keep the chance from going below 0: 30 becomes 15, 15 becomes 0, 14 becomes 9, and
    // anything under 10 stays.
    if (missChance >= 15) {
        missChance -= 15;
    } else if (missChance >= 10) {
        missChance -= 5;
    }
    m.audio.playSound("ink");
}

void yellowKibo(Modules& m) {
    // The buff keeps this after the function has returned. That works because m is a reference to
    // the modules, which live on, and not a local object. The sum is drawn inside, so each call
    // pays a new one.
    const auto pay = [&m] {
        m.audio.playSound("bluetooth");
        const double amount = m.random(1, m.roster.current().reward);
        m.roster.current().money += amount;
        m.hint.createImageHint("$" + num(amount), m.buffs.buffIcons["bounty"], 50,
                               at({m.player.x + 64, m.player.y - 128}));
    };
    m.buffs.createBuff({"bounty", ItemTag("yellowKibo")->turns, pay});
}

void ascorbicAcid(Modules& m) {
    Player& player = m.player;
    const double share = 0.02 + player.basicChance;
    sayAtPlayer(m, "+" + num(share * 100) + "% HP", palette::greyGreen);
    // The total grows first, so the healing is a share of the new total: with a share of 0.25, 200
    // becomes 250 and the gain is 62.
    player.totalHealth += std::floor(player.totalHealth * share);
    player.gainHealth(std::floor(player.totalHealth * share));
    m.audio.playSound("ink");
}

void pairOfCups(Modules& m) {
    // Counting from 0, two pairs reach 0.2, and a third one changes nothing and makes no sound.
    if (m.player.cakeChance >= 0.2) return;
    m.player.cakeChance += 0.1;
    m.audio.playSound("ink");
}

void poisonItem(Modules& m) {
    const auto hurt = [&m] {
        const double loss = m.random(1, 5);
        m.player.health -= loss;
        m.hint.createImageHintStack("poisonItem", num(loss), m.buffs.buffIcons["poison"], 50,
                                    at(m.player.box().centre()), "-");
        m.audio.playSound("poison", 0.9);
        m.spellEffects.initCustom();
    };
    const auto heal = [&m] {
        m.hint.createImageHintStack("heart", "1", m.buffs.buffIcons["heart"], 50, at(m.player.box().centre()), "+");
        healOne(m);
    };
    constexpr ItemTag poison = "poisonItem";
    const int moves = m.random.integer(poison->turns, poison->mostTurns);
    // With the antidote, the same number of moves heals 1 each time instead of hurting. This is
    // decided at pick-up; a poison already at work is turned by antidote.
    m.buffs.createBuff(m.player.isAntidote ? Buff{"heart", moves, heal} : Buff{"poison", moves, hurt});
}

void cake(Modules& m) {
    const auto heal = [&m] {
        Player& player = m.player;
        if (player.health >= player.totalHealth) return;
        // Read at each helping, so a pair of cups picked up later strengthens a cake that is
        // already at work. With an amount of 5 and a cakeChance of 0.1 the share is 15%.
        const double share = ItemTag("cake")->amount / 100 + player.cakeChance;
        player.health += std::ceil(player.totalHealth * share);
        m.hint.createHint("+" + num(share * 100) + "%", 60, at({player.x, player.y + player.w}, palette::greyGreen));
        m.audio.playSound("ink", 0.7);
    };
    m.buffs.createBuff({"heart", ItemTag("cake")->turns, heal});
}

// The cake and the poison are called directly, so they take the figures of their own types, and
// neither item enters the row.
void berries(Modules& m) {
    switch (m.random.integer(1, 3)) {
        case 1:
            sayAtPlayer(m, "+LEAF", palette::terracotta);
            return m.spells.createSpell("heal");
        case 2:
            sayAtPlayer(m, "CAKE", palette::greyGreen);
            return cake(m);
        default:
            sayAtPlayer(m, "POISONING", palette::greyGreen);
            return poisonItem(m);
    }
}

void screwdriver(Modules& m) {
    const auto times = [&player = m.player](double factor) {
        // Both figures are fixed when the closure is made, before the buff starts: from 10 and 20,
        // one closure sets 20 and 40, the other 10 and 20. As they assign and don't multiply,
        // running one repeatedly doesn't add up.
        return [&player, min = factor * player.minDamage, max = factor * player.maxDamage] {
            player.minDamage = min;
            player.maxDamage = max;
        };
    };
    constexpr ItemTag screwdriver = "screwdriver";
    m.buffs.createBuff({"dd", m.random.integer(screwdriver->turns, screwdriver->mostTurns), times(2), times(1)});
}

void horseshoe(Modules& m) {
    // The limit is tested before the step, so the last one may go past it: with an amount of 10,
    // 0.65 becomes 0.75 and then stays.
    if (m.player.basicChance <= 0.7) m.player.basicChance += ItemTag("horseshoe")->amount / 100;
}

void resistors(Modules& m) {
    const double amount = ItemTag("resistors")->amount;
    // The roster's character and the player hold separate figures, so both are raised.
    m.roster.current().maxDamage += amount;
    m.player.maxDamage += amount;
}

void magma(Modules& m) {
    const double amount = ItemTag("magma")->amount;
    m.roster.current().hp += amount;
    // Unlike essence, this raises only the ceiling and leaves the present health as it is.
    m.player.totalHealth += amount;
}

void antidote(Modules& m) {
    // Set even if no poison is at work, so that poison items picked up later heal as well.
    m.player.isAntidote = true;
    auto& buffs = m.buffs.allBuffs;
    const auto poison = std::ranges::find(buffs, BuffTag("poison"), &Buff::tag);
    if (poison == buffs.end()) return;
    // Made anew, so that it joins a heart that is there already.
    const int moves = poison->moves;
    // The moves are read before this, because the erase invalidates the iterator. A poison with 3
    // moves left becomes a heart with 3.
    buffs.erase(poison);
    m.buffs.createBuff({"heart", moves, [&m] { healOne(m); }});
}

void flashlight(Modules& m) {
    for (const auto& held : m.item.pickedItems) {
        // Rare items keep the bonus they have. The others are changed in place, through the shared
        // pointers.
        if (held->rare()) continue;
        held->bonus = rollRareBonus(m);
        m.audio.playSound("ok", 0.7);
    }
}

void jarredPlant(Modules& m) {
    const double before = m.player.totalHealth;
    m.player.totalHealth *= 2;
    m.hint.createImageHint(num(before) + "=" + num(m.player.totalHealth), m.item.icons["jarredplant"], 55,
                           at(m.player.box().centre()));
}

// What picking up one type does: a spell, an effect or both. An entry with a delay must have an
// effect, since activateItem calls a delayed one without testing the pointer.
struct ItemAction {
    ItemTag tag;
    /// Goes on the bar at once.
    std::optional<SpellTag> spell = {};
    void (*effect)(Modules&) = nullptr;
    /// The seconds of battle before the effect.
    double delay = 0;
};

// clang-format off
constexpr ItemAction allItemActions[] = {
    {.tag = "gameboy", .spell = SpellTag("cartridge")},
    {.tag = "cactus", .effect = cactus},
    {.tag = "weatherWarfare", .effect = [](Modules& m) { m.spellEffects.initWw(); }},
    {.tag = "essence", .effect = essence},
    {.tag = "freeRobux", .effect = freeRobux},
    {.tag = "blade", .spell = SpellTag("blade"), .effect = blade},
    {.tag = "elixir", .effect = elixir},
    {.tag = "script", .spell = SpellTag("noteSpell")},
    {.tag = "nolan", .spell = SpellTag("purr"), .effect = [](Modules& m) { m.audio.playSound("meow"); }},
    {.tag = "leafy", .spell = SpellTag("heal")},
    {.tag = "butterfliesDay", .spell = SpellTag("butterflySpell"), .effect = butterfliesDay, .delay = 1},
    {.tag = "yellowKibo", .effect = yellowKibo},
    {.tag = "ascorbicAcid", .effect = ascorbicAcid, .delay = 0.5},
    {.tag = "berries", .effect = berries, .delay = 1},
    {.tag = "pairOfCups", .spell = SpellTag("coffeeBreak"), .effect = pairOfCups},
    {.tag = "milk", .spell = SpellTag("milkSpell")},
    {.tag = "poisonItem", .effect = poisonItem},
    {.tag = "cake", .effect = cake},
    {.tag = "screwdriver", .effect = screwdriver},
    {.tag = "horseshoe", .effect = horseshoe},
    {.tag = "resistors", .effect = resistors},
    {.tag = "magma", .effect = magma},
    {.tag = "antidote", .effect = antidote},
    {.tag = "gift", .effect = [](Modules& m) { ++m.item.vouchers; }},
    {.tag = "jar", .spell = SpellTag("geminiSpell")},
    {.tag = "c4", .spell = SpellTag("nuclearSpell")},
    {.tag = "mello", .effect = [](Modules& m) { ++m.player.feeMultiplier; }},
    {.tag = "flashlight", .effect = flashlight, .delay = 0.5},
    {.tag = "cluster", .effect = [](Modules& m) { m.player.isCluster = true; }},
    {.tag = "walkietalkie", .effect = [](Modules& m) { m.player.isWalkietalkie = true; }},
    {.tag = "jarredplant", .effect = jarredPlant},
    {.tag = "blizzard", .spell = SpellTag("weatherSpell")},
};
// clang-format on

}  // namespace

void Item::activateItem(ItemTag tag) {
    const ItemAction* action = std::ranges::find(allItemActions, tag, &ItemAction::tag);
    // Items without an entry work only by being held, so there is nothing to do.
    if (action == std::end(allItemActions)) return;
    // The delay holds back only the effect: butterfliesDay gives its spell now and lowers the miss
    // chance a second later.
    if (action->spell) m.spells.createSpell(*action->spell);
    if (action->delay > 0) {
        // The pointer leads into a constant table that lasts as long as the program, so it is
        // still good when the timer fires. The timer moves on only in update, and throwing the
        // item away meanwhile does not cancel the effect.
        itemTimer_.after(action->delay, [this, action] { action->effect(m); });
    } else if (action->effect) {
        action->effect(m);
    }
}

}  // namespace k7
