/*
 * Carries a spell from the click on the bar to the reward. click finds the entry, cast spends it
 * or starts its cooldown, and use hands a script to gameTimer. When that script has cleared the
 * wave, it calls back into createFee, which pays the player and may charge the meter that puts a
 * kiboSpell on the bar. decrementMoves brings cooling entries back. The shows and projectiles live
 * in spellEffects, which is reset, moved and drawn from here.
 */
#include "abilities/spells/spells.hpp"

#include <algorithm>
#include <cmath>

#include "abilities/item/item.hpp"
#include "abilities/spells/spellEffects.hpp"
#include "abilities/spells/spellScripts.hpp"
#include "abilities/tutorialManager.hpp"
#include "battle/player/buffs.hpp"
#include "battle/player/roster.hpp"
#include "frame/meters.hpp"
#include "platform/strings.hpp"
#include "services/message.hpp"
#include "world/weather.hpp"

namespace k7 {
namespace {

constexpr std::string_view unknownSpell =
    "Unknown description. Please connect to the kavrel network to find more info.";

}  // namespace

std::string SpellType::described() const {
    return withFigure(withFigure(description, "amount", num(amount)), "factor", num(factor));
}

Spells::Spells(Modules& modules)
    : Module(modules),
      spellIcons([&](SpellTag tag) { return m.texture("spells", tag->file); }),
      scripts_(std::make_unique<SpellScripts>(m)) {}

// Defined here because the header only forward-declares SpellScripts, and unique_ptr needs the
// complete type to delete it.
Spells::~Spells() = default;

void Spells::init() {
    m.spellEffects.init();
    m.player.isDeathFinal = false;
    allSpells.clear();
    // createSpell inserts at the front, so the character's first spell ends up rightmost: A, B, C
    // is shown as C, B, A.
    for (const SpellTag tag : m.roster.getCharacterSpells(m.roster.currentCharacter)) createSpell(tag);
}

void Spells::update(double dt) {
    m.spellEffects.update(dt);
}

void Spells::draw() const {
    m.spellEffects.drawShow();
    if (m.player.isAlive()) drawBar();
    m.spellEffects.drawOverlays();
}

void Spells::drawBar() const {
    for (std::size_t i = 0; i < allSpells.size(); ++i) {
        const Spell& spell = allSpells[i];
        const Rect box = cell(i);
        m.graphics.draw(spellIcons[spell.tag], box.x, box.y, {.color = spell.canUse ? white : palette::plum});
        // The count shown is one above moves, since an entry at 0 still needs one more tick to
        // become ready.
        if (!spell.canUse) m.text.drawBorderTextCentered(num(spell.moves + 1), {box.x, box.w}, box.y);
    }
}

void Spells::createSpell(SpellTag tag) {
    allSpells.insert(allSpells.begin(), {tag});
}

void Spells::click(Vec2 point) {
    if (m.game.timeHold || !m.player.isAlive() || !m.player.canAttack || m.tutorialManager.isHelper) return;
    for (std::size_t i = 0; i < allSpells.size(); ++i) {
        if (!collision(point, cell(i))) continue;
        const Spell& spell = allSpells[i];
        if (!spell.canUse) {
            m.message.initSpell(spell.tag,
                                spell.tag->description.empty() ? std::string(unknownSpell) : spell.tag->described());
        } else if (!m.game.endOfGame) {
            cast(i);
        }
        // The loop must not go on after a hit: cast may have erased the entry, which leaves
        // `spell` dangling.
        return;
    }
}

void Spells::cast(std::size_t index) {
    // The tag is copied because the entry may be erased before use needs it. The entry is spent
    // before the roll in use, so a cast that fails costs as much as one that works.
    const SpellTag tag = allSpells[index].tag;
    if (tag->based) {
        allSpells[index] = {.tag = tag, .canUse = false, .moves = tag->refreshMoves};
    } else {
        allSpells.erase(allSpells.begin() + index);
    }
    // The hold has to come before use, since a script such as keepTurn's releases it again.
    m.game.timeHold = true;
    use(tag);
    m.hint.createImageHint("", spellIcons[tag], 70, at({128, 128}));
}

void Spells::use(SpellTag tag) {
    const bool fails = m.random(1, 20) == 10;
    // Only the chosen call is evaluated, so a failed cast never runs play, nor the effects that
    // instant spells apply inside it.
    m.game.gameTimer.script(fails ? scripts_->fail(tag) : scripts_->play(tag));
    m.audio.playSound("spell");
    m.game.isSpell = true;
}

void Spells::decrementMoves() {
    for (Spell& spell : allSpells) {
        if (spell.moves > 0) {
            --spell.moves;
        } else {
            // Entries that are ready pass here too, without any change.
            spell.canUse = true;
        }
    }
}

void Spells::createFee() {
    Character& character = m.roster.current();
    const int mellos = m.item.countByTag("mello");
    // Only the mello part is rounded down. A reward of 1.5 with one mello gives 1.5 + 1 = 2.5.
    const double fee = character.reward + std::floor(character.reward * mellos);
    m.hint.createHint("+$" + num(fee), 75, {.color = palette::terracotta});
    if (mellos > 0) m.audio.playSound("mello");
    m.player.feePerSession += fee;
    if (m.player.isCluster && m.player.isAlive()) healByCluster();
    m.weather.initWeather(120);
    character.money += fee;
    m.audio.playSound("coins");

    if (m.roster.currentCharacter == "calendula") m.spellEffects.allSpikes.clear();
    if (m.game.isSpell) {
        m.buffs.buffActivate();
        m.game.isSpell = false;
    }
    // The meter stays full once it has granted a kiboSpell, and this check then keeps further
    // rewards from granting another.
    if (m.item.containByTag("greenKibo") && m.player.energy < meterMax) chargeKibo();
}

// If the cluster's amount were 5, two of them would give a share of 0.1. Of 95 total health that
// is 9.5, rounded up to 10, and a player at 90 would stop at the cap of 95.
void Spells::healByCluster() {
    Player& player = m.player;
    const double share = ItemTag("cluster")->amount / 100 * m.item.countByTag("cluster");
    const bool isFull = player.health >= player.totalHealth;
    if (!isFull) {
        player.health = std::min(player.health + std::ceil(player.totalHealth * share), player.totalHealth);
    }
    m.hint.createImageHint(
        isFull ? "full" : "+" + num(ItemTag("cluster")->amount * m.item.countByTag("cluster")) + "% hp",
        m.item.icons["cluster"], 50, at({player.x + 128, player.y + 32}));
}

// The item's amount is the number of rewards that fill an empty meter: at 4, each adds a quarter
// and the fourth brings the spell.
void Spells::chargeKibo() {
    Player& player = m.player;
    player.energy = std::min(player.energy + meterMax / ItemTag("greenKibo")->amount, meterMax);
    if (player.energy < meterMax) return;
    createSpell("kiboSpell");
    m.hint.createImageHint("Ready!", m.item.icons["greenKibo"], 70, at({player.x, player.y - Player::h}));
}

}  // namespace k7
