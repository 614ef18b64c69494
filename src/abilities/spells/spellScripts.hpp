#pragma once

#include <optional>
#include <string>

#include "abilities/item/item.hpp"
#include "abilities/spells/spellEffects.hpp"
#include "abilities/spells/spellTypes.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/player/player.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"

namespace k7 {

/// How a spell's turn goes on when it has cleared the wave.
struct KillPath {
    std::string_view banner = {};
    int bannerFrames = 60;
    std::optional<ItemTag> bannerImage = {};
    /// From the start of the scroll to the reward, and from the reward to the next enemy.
    double secondsToFee = 1, secondsToNext = 0;
    bool isFeeLast = false;
};

/// What each spell does, as a script for `gameTimer`.
///
/// The enemy may be replaced or gone after any wait, and a script may be dropped at any wait.
class SpellScripts : public Module {
public:
    using Module::Module;

    /// Takes the turn and plays the spell, until the player or the enemy acts again.
    Script play(SpellTag tag);
    /// A cast that came to nothing but the loss of the turn.
    Script fail(SpellTag tag);

private:
    // Instant spells, which leave the turn with the player.
    Script heal_spell();
    Script milk_spell();
    Script coffeeBreak_spell();
    Script secret_spell();
    Script dice_spell();

    // Strikes.
    Script superKick_spell();
    Script blade_spell();
    Script cartridge_spell();
    Script axe_spell();
    Script purr_spell();
    Script antenna_spell();
    Script driver_spell();
    Script butterfly_spell();
    Script note_spell();
    Script download_spell();
    Script weather_spell();

    // Volleys and summons.
    Script uzi_spell();
    Script helpFromAbove_spell();
    Script spike_spell();
    Script kiboSpell_spell();
    Script gemini_spell();

    // Swaps, drains and control.
    Script scan_spell();
    Script scan2_spell();
    Script hpSteal_spell();
    Script mesmerism_spell();
    Script harvest_spell();
    Script hole_spell();
    Script skip_spell();
    Script replace_spell();
    Script nuclear_spell();
    Script swapWithEnemy(double Player::*own, double LiveEnemy::*theirs, std::string_view title);

    // The ways in which a spell ends.
    Script keepTurn();
    /// Removes a defeated enemy, and branches.
    Script finish(std::string_view banner = {});
    /// For a script that has called `removeDefused` itself, and hands in its answer.
    Script branch(bool isCleared, KillPath path = {});
    void survive();

    /// The enemy in the arena, if any. Not to be kept over a wait.
    LiveEnemy* target() const;
    void strike(double damage);
    /// The same with the sound of a heavy blow.
    void smash(double damage);
    /// Twice the player's maximum, and a little more.
    double rollHeavyDamage();
    /// Three blows more, when the enemy has fallen.
    Script knell();

    void sound(SoundName name) { m.audio.playSound(name); }
    void say(std::string text, int frames, HintStyle style = {}) { m.hint.createHint(std::move(text), frames, style); }
    HintStyle atAvatar() const { return at(m.player.box().corner()); }
    static HintStyle atSlot() { return at(Enemy::slot.corner()); }
};

}  // namespace k7
