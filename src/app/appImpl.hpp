/*
 * Holds the whole game in one object: the modules are its members, and m gives each of them the
 * way to the others. They are built from top to bottom and destroyed from bottom to top, so a
 * constructor can use only what stands above its own member, while later calls reach everything.
 * As GameHost it also lets Game report a change of screen or click without knowing App.
 */
#pragma once

#include "abilities/coffeePot.hpp"
#include "abilities/item/item.hpp"
#include "abilities/spells/spellEffects.hpp"
#include "abilities/spells/spells.hpp"
#include "abilities/tutorialManager.hpp"
#include "app/app.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/marker.hpp"
#include "battle/player/buffs.hpp"
#include "battle/player/mutators.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "extras/console.hpp"
#include "extras/modloader.hpp"
#include "extras/rest.hpp"
#include "frame/cards.hpp"
#include "frame/effects.hpp"
#include "frame/game.hpp"
#include "frame/text.hpp"
#include "screens/allActions.hpp"
#include "services/audio.hpp"
#include "services/bio.hpp"
#include "services/clickable.hpp"
#include "services/data.hpp"
#include "services/hint.hpp"
#include "services/message.hpp"
#include "world/actionBox.hpp"
#include "world/coffeeStand.hpp"
#include "world/collectable.hpp"
#include "world/explorer.hpp"
#include "world/golf.hpp"
#include "world/hat.hpp"
#include "world/lootbox.hpp"
#include "world/npc.hpp"
#include "world/trail.hpp"
#include "world/weather.hpp"
#include "world/worldMap.hpp"

namespace k7 {

struct App::Impl final : GameHost {
    Impl(Platform& platform, std::uint64_t seed, const Settings& settings);

    // Valid only once the constructor has filled allActions.
    Screen& screen() const { return *allActions[game.gamestate]; }
    void updateSharedClocks(double dt);
    Presentation presentation(Vec2 shake) const;

    void screenEntered() override;
    void screenChanged() override;
    void simulateClick(Vec2 point) override;

    // Stands first because the modules below take it in their constructors. It is bound to their
    // storage before they are built.
    Modules m;
    Random random;

    // Bio is built later, so the lambda may be called only after construction.
    Text text{m, [this](std::string_view english) { return bio.locale(english); }};
    Game game;
    Effects effects{m};
    // Both answers are asked for at each use, as audio and tutorialManager stand further down.
    Cards cards{m, [this] { return audio.isMusicMuted(); }, [this] { return tutorialManager.isHelper; }};

    Bio bio{m};
    Audio audio{m};
    Hint hint{m};
    Clickable clickable{m};
    Message message{m};
    Data data{m};

    Roster roster{m};
    Player player{m};
    Buffs buffs{m};
    Mutators mutators;
    Enemy enemy{m};
    Marker marker{m};

    Item item{m};
    Spells spells{m};
    SpellEffects spellEffects{m};
    CoffeePot coffee{m};
    TutorialManager tutorialManager{m};

    WorldMap map{m};
    Explorer explorer{m};
    Collectable collectable{m};
    Npc npc{m};
    ActionBox actionBox{m};
    Trail trail{m};
    Weather weather{m};
    Hat hat{m};
    Lootbox lootbox{m};
    Golf golf{m};
    CoffeeStand coffeeStand{m};

    Console console;
    Modloader modloader{m};
    Rest rest;

    // Declared below the modules, so the screens that were made from m are destroyed before them.
    ByName<Gamestate, ScreenPtr> allActions;
    /// The language that the page was last told of, for its own notices.
    std::string pageLanguage;
};

}  // namespace k7
