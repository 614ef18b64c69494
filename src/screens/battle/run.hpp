#pragma once

#include <functional>
#include <string_view>

#include "abilities/item/itemTypes.hpp"
#include "battle/enemy/factCard.hpp"
#include "frame/modules.hpp"
#include "platform/script.hpp"

namespace k7 {

/// The hub's "go", once the screen has faded out: spends an oil charge and starts a run, or leads to the map when
/// there is no oil.
void startBattleDay(Modules& m);

/// A lost run's last words, one drawn at random each day.
inline constexpr std::string_view loseText[] = {
    "game over", "try again", ":(", "the end", "you've tried...", "eh..", "maybe next time...", "bad luck..."};

/// A day in the arena: its start, and its end in death, in giving up or in victory.
class Run : public Module {
public:
    explicit Run(Modules& modules);

    void init();
    /// The start effects, once the battle has faded in.
    void initAfterLoad();
    /// Revives a fallen avatar, or starts the run's ending when one is due.
    void watchForEnd();
    /// The last words and the fact card of a lost run.
    void drawGameover() const;

    bool isEnding() const { return deathTimerBoolean_; }

private:
    void grant(ItemTag tag);
    void revive();
    Script death();
    Script givingUp();
    Script victory();
    /// Fades out, ends all that goes on in the battle, lets `arrive` choose the next screen, and saves.
    void leave(std::function<void()> arrive);
    void dropLeftovers();
    bool rewardConditions();

    FactCard enemyFact_{m};
    Image orange_ = m.texture("items/orange");
    std::string_view loseText_;
    bool deathTimerBoolean_ = false, gameover_ = false;
    /// The drone was earned, perhaps in an earlier run that unlocked somebody else.
    bool isDroneEarned_ = false;
};

}  // namespace k7
