/*
 * Builds the game, then hands each frame's time, drawing and input to the screen that belongs to
 * the current gamestate. Construction loads the save before the mods and the screens, and enters
 * the intro last. An update first runs what goes on during a pause, then the shared clocks, and
 * the screen after them. Drawing lays the shared layers over the screen and moves them all by one
 * common shake.
 */
#include "app/appImpl.hpp"

namespace k7 {

// Members are built in the order of their declaration, whatever the order here. The names given to
// m belong to members that do not exist yet, so nothing may be called through them before their
// turn.
App::Impl::Impl(Platform& platform, std::uint64_t seed, const Settings& settings)
    : m{platform,    platform.graphics,
        random,      text,
        game,        effects,
        cards,       bio,
        audio,       hint,
        clickable,   message,
        data,        roster,
        player,      buffs,
        mutators,    enemy,
        marker,      item,
        spells,      spellEffects,
        coffee,      tutorialManager,
        map,         explorer,
        collectable, npc,
        actionBox,   trail,
        weather,     hat,
        lootbox,     golf,
        coffeeStand, console,
        modloader,   rest},
      random(seed),
      game(m, *this, seed),
      console(m, settings),
      rest(m, settings) {
    if (game.isDesktop()) platform.window.setCursor("assets/textures/cursor.png");
    game.dialogManager.onType = [this] { audio.playSound("pop", 0.15); };

    data.loadData();
    platform.print("Init static...");
    if (game.isModLoader) modloader.load();
    game.authorizedUsername.clear();
    rest.createThread();

    // Must be filled before setState, since screen() looks the current state up in it without a
    // check.
    allActions = makeAllActions(m);
    game.setState("intro");
}

App::App(Platform& platform, std::uint64_t seed, const Settings& settings)
    : impl_(std::make_unique<Impl>(platform, seed, settings)) {}

App::~App() {
    // A quit waits for the last save, and tells of it while those who listen are still there.
    impl_->m.platform.saves.settle();
}

Modules& App::modules() {
    return impl_->m;
}

void App::Impl::screenEntered() {
    hint.removeAll();
    // Only the screen that opened one of these passes its clicks on to it.
    message.dismissSpell();
    message.dismissCard();
    // Comes last, so that hints and messages which the new screen puts up are not cleared with the
    // old ones.
    screen().enter();
}

void App::Impl::screenChanged() {
    audio.playSound("uprise");
}

void App::update(double dt) {
    // A long stall must not throw the game forward.
    dt = std::min(dt, 1.0 / 8);
    Impl& app = *impl_;
    Game& game = app.game;

    // The assignment remembers the language inside the call, so the page is told once per change
    // and not every frame.
    if (game.lang != app.pageLanguage) tellPageLanguage(app.pageLanguage = game.lang);
    app.modloader.budget.newFrame();
    app.effects.updateCloud(dt);
    game.playtimeTimer.update(dt);
    app.audio.update();
    game.fadeInIfHidden([&app] {
        if (app.game.gamestate != "intro") app.audio.playSound("out");
        app.screen().fadedIn();
    });
    // Messages and the assistant stand before the return and so keep moving while the game is
    // paused.
    app.message.update(dt);
    app.tutorialManager.update(dt);
    if (game.pause) return;

    // The pausestate screen is milder than game.pause: only the shared clocks stop, while the
    // screen below is still updated and its menu can move.
    if (game.gamestate != "pausestate") app.updateSharedClocks(dt);
    app.effects.updateShake(dt);
    // Moves half a unit per update, independent of dt, and starts over once it has reached win_w.
    game.slideBg_x = game.slideBg_x < win_w ? game.slideBg_x + 0.5 : 0;
    app.screen().update(dt);
}

// A clock that must stand still in pausestate belongs here. The playtimeTimer is run by
// App::update instead and counts on.
void App::Impl::updateSharedClocks(double dt) {
    game.gameTimer.update(dt);
    game.extraTimer.update(dt);
    game.deathTimer.update(dt);
    game.dialogManager.update(dt);
    game.flux.update(dt);
    game.wwTimer.update(dt);
    game.orbTimer.update(dt);
    game.broTimer.update(dt);
    game.uiFluxGroup.update(dt);
    game.caseFluxGroup.update(dt);
    game.modEnemyTimer.update(dt);
    game.speedrunTimer.update(dt);
    game.playerDeathGroup.update(dt);
}

void App::draw() {
    Impl& app = *impl_;
    Graphics& graphics = app.m.graphics;
    // Asked for once per frame, because the canvas contents and the final picture must use the
    // same offset.
    const Vec2 shake = app.effects.nextShakeOffset();

    graphics.beginFrame();
    graphics.push(shake.x, shake.y);
    app.screen().draw();
    app.effects.drawCloud();
    if (app.game.circ.r > 0) graphics.fillCircle(app.game.circ.centre, app.game.circ.r, palette::cream, 100);
    app.effects.drawTap();
    app.console.draw();
    app.message.draw();
    // Later calls cover earlier ones. The assistant comes last, so its dark veil also lies over
    // the console and the messages.
    app.tutorialManager.drawHelper();
    graphics.pop();
    graphics.present(app.presentation(shake));
}

Presentation App::Impl::presentation(Vec2 shake) const {
    const CanvasFit fit = m.platform.fit();
    // Zero when fully faded in, so every term below vanishes. At an alphaGame of 0.6 it is 10,
    // which shifts the picture by 40, turns it by 0.2 and adds 1.25 to the scale.
    const double superSlider = screen().tiltsWhileFading() && !game.pause ? (1 - game.alphaGame) * 25 : 0;
    return {.x = fit.canvasX + 4 * superSlider + shake.x,
            .y = fit.canvasY - 20 * game.slideY + shake.y,
            .r = superSlider / 50,
            .scale = fit.scale + superSlider / 8,
            .tint = (game.isGreenMode ? Color{0, 0.7, 0.3} : white).withAlpha(game.alphaGame),
            .background = palette::plum};
}

void App::mousepressed(Vec2 at, int button) {
    // Screens know only canvas coordinates, so the window's point is converted here, before
    // anything else sees it.
    if (button == leftButton) impl_->simulateClick(impl_->m.platform.fit().toCanvas(at));
}

void App::Impl::simulateClick(Vec2 point) {
    effects.startTap(point);
    screen().click(point);
}

void App::wheelmoved(double steps) {
    if (steps != 0) impl_->screen().wheel(steps);
}

void App::keypressed(std::string_view key) {
    impl_->console.keypressed(key);
    if (key == "q") impl_->player.health = 100000;
    impl_->screen().keypressed(key);
}

void App::textinput(std::string_view text) {
    // Text goes to one receiver only, so a command typed into the open console does not reach the
    // screen. Keys go to both.
    if (impl_->console.isOpen) {
        impl_->console.textinput(text);
    } else {
        impl_->screen().textinput(text);
    }
}

}  // namespace k7
