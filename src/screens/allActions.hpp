/*
 * Declares one factory for each screen and the function that calls them all, so that the screens'
 * classes can stay private to their own sources. A new screen needs a name in Gamestate, a factory
 * declared here and an entry in the list in makeAllActions, where a check at compile time compares
 * the two counts.
 */
#pragma once

#include "screens/screen.hpp"

namespace k7 {

/// Makes every screen, once.
ByName<Gamestate, ScreenPtr> makeAllActions(Modules& m);

// title/
ScreenPtr makeIntroScreen(Modules& m);
ScreenPtr makeMainmenuScreen(Modules& m);
ScreenPtr makeLangselectScreen(Modules& m);
ScreenPtr makeSettingsScreen(Modules& m);
ScreenPtr makeCreditsScreen(Modules& m);

// roster/
ScreenPtr makeChselectScreen(Modules& m);
ScreenPtr makeItemstoreScreen(Modules& m);
ScreenPtr makeSecretsScreen(Modules& m);
ScreenPtr makeProfileScreen(Modules& m);
ScreenPtr makeUpgradeScreen(Modules& m);
ScreenPtr makeRewardScreen(Modules& m);
ScreenPtr makeEndOfGameScreen(Modules& m);

// battle/
ScreenPtr makeGamefieldScreen(Modules& m);
// The menu's way back is "gamefield", which keeps the run that was paused.
ScreenPtr makePausestateScreen(Modules& m);
ScreenPtr makeLocationScreen(Modules& m);
ScreenPtr makeTutorialScreen(Modules& m);
// The shop is a state of its own, so the battle gets no updates while it is open.
ScreenPtr makeCoffeePotScreen(Modules& m);

// map/
ScreenPtr makeGamemapScreen(Modules& m);
ScreenPtr makeInventoryScreen(Modules& m);
ScreenPtr makeNpcPawnmanScreen(Modules& m);
ScreenPtr makeRecipestateScreen(Modules& m);

// leisure/
ScreenPtr makeHatstateScreen(Modules& m);
ScreenPtr makeTrailstateScreen(Modules& m);
ScreenPtr makeOpencaseScreen(Modules& m);
ScreenPtr makeMinigolfScreen(Modules& m);
ScreenPtr makeMinicoffeeScreen(Modules& m);

// extras/
ScreenPtr makeModloadScreen(Modules& m);
ScreenPtr makeToprankScreen(Modules& m);
ScreenPtr makePlayerviewScreen(Modules& m);
ScreenPtr makeNewsstateScreen(Modules& m);
ScreenPtr makeInsertplayerScreen(Modules& m);
ScreenPtr makeLoginstateScreen(Modules& m);
ScreenPtr makeServerplayScreen(Modules& m);

}  // namespace k7
