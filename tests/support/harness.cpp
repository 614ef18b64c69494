/*
 * Runs a whole game for a test in a temporary folder and without a display. HarnessStage prepares
 * the folder, the platform and its listeners before the App is constructed, so what happens during
 * the start is recorded too. The helpers then act as a player would, by clicks and frames. Waiting
 * goes through waitUntil(), which throws when its limit is passed.
 */
#include "support/harness.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "extras/console.hpp"
#include "extras/modloader.hpp"
#include "frame/game.hpp"
#include "services/clickable.hpp"
#include "services/hint.hpp"

namespace k7 {
namespace {

PlatformConfig configFor(const HarnessOptions& options, const TempFolder& ownFolder) {
    PlatformConfig config = offscreenConf(options.saveFolder.empty() ? ownFolder.path() : options.saveFolder);
    config.os = options.os;
    return config;
}

}  // namespace

TempFolder::TempFolder() : path_(std::filesystem::temp_directory_path() / "kavrel7-XXXXXX") {
    // mkdtemp() replaces the six X in place and so needs the writable buffer. It returns null on
    // failure.
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make " + path_);
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw, which a destructor must not do.
    std::filesystem::remove_all(path_, ignored);
}

void TempFolder::write(const std::string& name, std::string_view content) const {
    const std::filesystem::path file = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << content;
}

// ownFolder is declared before platform: it exists when the configuration asks for its path, and
// it is removed only after the platform has gone.
HarnessStage::HarnessStage(const HarnessOptions& options) : platform(configFor(options, ownFolder)) {
    // The names arrive as views and are copied into strings, so the lists do not depend on the
    // caller's memory.
    platform.mixer.onPlay = [this](std::string_view name, const Playback&) { sounds.emplace_back(name); };
    platform.onPrint = [this](std::string_view line) { printed.emplace_back(line); };
    platform.onWarn = [this](std::string_view line) { warned.emplace_back(line); };
}

// Bases come before members, so Simulation is handed app before it is constructed and may do no
// more than keep the reference.
Harness::Harness(const HarnessOptions& options)
    : HarnessStage(options),
      Simulation(platform, app),
      app(platform, options.seed, options.settings),
      m(app.modules()),
      options_(options) {
    // Counted work is what the tests judge; the far guard's seconds would depend on the machine.
    m.modloader.budget.farSeconds = m.modloader.budget.allLoadFarSeconds = 1e6;
}

std::unique_ptr<Harness> Harness::restart() const {
    // As a game that has quit.
    platform.saves.settle();
    // Seed, system and settings stay the same. The new game uses this one's folder but does not
    // own it, so this harness must live on if the folder is its own.
    HarnessOptions options = options_;
    options.saveFolder = platform.saves.path();
    return std::make_unique<Harness>(options);
}

double Harness::waitUntil(const std::function<bool()>& condition, double limit) {
    // Multiplying the frame count avoids the rounding errors of a running sum. The condition is
    // tested before the first step, so one that already holds gives 0 and no frame passes.
    for (int frames = 0; frames * frameTime <= limit; ++frames) {
        if (condition()) return frames * frameTime;
        step();
    }
    // Thrown, so that the test ends here and does not go on in a state that it did not expect.
    throw std::runtime_error("still waiting after " + std::to_string(limit) + " s, on " + std::string(screen()));
}

void Harness::waitForScreen(Gamestate screen, double limit) {
    waitUntil([&] { return m.game.gamestate == screen && m.game.isFullyShown() && m.game.canChangeScreen(); }, limit);
}

void Harness::show(Gamestate screen) {
    // Lets a switch that is still under way finish before asking for the next.
    waitUntil([&] { return m.game.isFullyShown(); });
    m.game.setState(screen);
}

void Harness::clickButton(std::string_view name) {
    // Only buttons of the current screen count, as other screens may use the same label. Action
    // callers are tried after them, and a name found in neither throws at once, so a renamed
    // button does not pass unnoticed.
    for (const Button& button : m.clickable.allClickable) {
        if (button.location == m.game.gamestate && button.text == name) return click(m.clickable.box(button).centre());
    }
    for (const ActionCaller& caller : m.clickable.allActionCaller) {
        if (caller.state == m.game.gamestate && caller.tag == name) return click(caller.box.centre());
    }
    throw std::runtime_error("no button \"" + std::string(name) + "\" on " + std::string(screen()));
}

void Harness::startRun(CharacterName character) {
    m.roster.unlockCharacter(character);
    m.roster.currentCharacter = character;
    // Raises the day to at least 1 and leaves a later one as it is.
    m.roster.current().day = std::max(m.roster.current().day, 1.0);
    show("upgradeScreen");
    clickButton("go");
    waitUntil([&] { return m.game.gamestate == "gamefield" && m.game.isFullyShown() && m.player.canAttack; });
}

std::string_view Harness::screen() const {
    return m.game.gamestate.view();
}

std::vector<std::string> Harness::hints() const {
    std::vector<std::string> texts;
    // The order is fixed: texts, images, infos, whatever their age. Tests that compare the whole
    // list with ElementsAre rely on it.
    for (const Hint::List* list : {&m.hint.allHints, &m.hint.allImageHints, &m.hint.allInfoHints}) {
        for (const auto& hint : *list) texts.push_back(hint->tag);
    }
    return texts;
}

std::vector<std::string> Harness::consoleLines() const {
    std::vector<std::string> lines;
    for (const ConsoleLine& line : m.console.cmdpool) lines.push_back(line.text);
    return lines;
}

}  // namespace k7
