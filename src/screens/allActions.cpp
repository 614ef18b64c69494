/*
 * Builds the table that maps each state to its screen, by calling every factory once and filing
 * the result under the name that the screen itself reports. The order of the factories therefore
 * does not matter.
 */
#include "screens/allActions.hpp"

namespace k7 {

ByName<Gamestate, ScreenPtr> makeAllActions(Modules& m) {
    constexpr std::array makers{
        makeIntroScreen,        makeMainmenuScreen,   makeLangselectScreen, makeSettingsScreen,   makeCreditsScreen,
        makeChselectScreen,     makeItemstoreScreen,  makeSecretsScreen,    makeProfileScreen,    makeUpgradeScreen,
        makeRewardScreen,       makeEndOfGameScreen,  makeGamefieldScreen,  makePausestateScreen, makeLocationScreen,
        makeTutorialScreen,     makeCoffeePotScreen,  makeGamemapScreen,    makeInventoryScreen,  makeNpcPawnmanScreen,
        makeRecipestateScreen,  makeHatstateScreen,   makeTrailstateScreen, makeOpencaseScreen,   makeMinigolfScreen,
        makeMinicoffeeScreen,   makeModloadScreen,    makeToprankScreen,    makePlayerviewScreen, makeNewsstateScreen,
        makeInsertplayerScreen, makeLoginstateScreen, makeServerplayScreen};
    // Compares numbers only: two screens with the same name would pass, and the later would
    // replace the earlier.
    static_assert(makers.size() == Gamestate::count);

    ByName<Gamestate, ScreenPtr> allActions;
    for (const auto make : makers) {
        ScreenPtr screen = make(m);
        // std::move is only a cast here, so screen still holds its object when name() is read for
        // the key.
        allActions[screen->name()] = std::move(screen);
    }
    return allActions;
}

}  // namespace k7
