#pragma once

#include <memory>
#include <vector>

#include "abilities/spells/spellTypes.hpp"
#include "frame/modules.hpp"

namespace k7 {

class SpellScripts;

/// An entry of the spell bar.
struct Spell {
    SpellTag tag;
    bool canUse = true;
    /// What is left of its cooldown.
    int moves = 0;
};

/// The spell bar, the casting of spells, and the reward for a cleared wave.
class Spells : public Module {
public:
    explicit Spells(Modules& modules);
    ~Spells();

    /// The start of a run; it resets the spell effects too.
    void init();
    /// Moves the effects and projectiles.
    void update(double dt);
    /// The effects and the bar.
    void draw() const;

    /// A click in battle: casts the spell under it, or opens its panel while it is not ready.
    void click(Vec2 point);
    /// Adds an entry at the bar's left end.
    void createSpell(SpellTag tag);
    /// The cooldown tick at the end of a turn.
    void decrementMoves();
    /// Pays the reward for a cleared wave.
    void createFee();

    const ByName<SpellTag, Image> spellIcons;
    /// From left to right.
    std::vector<Spell> allSpells;

    /// The place of the bar's entry with that index.
    static constexpr Rect cell(std::size_t index) { return {140.0 + 80 * index, 500, 64, 64}; }

private:
    void cast(std::size_t index);
    void use(SpellTag tag);
    void drawBar() const;
    void healByCluster();
    void chargeKibo();

    std::unique_ptr<SpellScripts> scripts_;
};

}  // namespace k7
