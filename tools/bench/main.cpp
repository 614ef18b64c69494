// Times whole frames offscreen. "frame/floor" presents an empty canvas; read the others as multiples of it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "abilities/item/item.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "drive/simulation.hpp"
#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "services/hint.hpp"
#include "world/actionBox.hpp"
#include "world/weather.hpp"

namespace k7 {
namespace {

/// A fresh game in the first battle of its second day.
struct Stage {
    Stage() {
        m.roster.getLegend("predator").day = 1;
        m.game.setState("upgradeScreen");
        simulation.wait(1.5);
        simulation.click({1150, 45});
        simulation.wait(3);
    }
    ~Stage() { std::filesystem::remove_all(platform.saves.path()); }

    void drawFrame() {
        app.draw();
        platform.graphics.finish();
    }

    /// Keeps up 13 held items, a wave of 45 projectiles, 250 falling icons and a dozen hints.
    void keepBusy() {
        constexpr ItemTag held[] = {
            "weatherWarfare", "kvrplusplus", "pin",    "greenKibo", "butterfliesDay", "orb",    "bro",
            "pawn",           "mello",       "router", "tag",       "jerrycan",       "shocker"};
        while (m.item.pickedItems.size() < std::size(held)) {
            const ItemTag tag = held[m.item.pickedItems.size()];
            m.item.createPickedItem(tag, m.item.pickedItems.size() % 3);
            m.item.activateItem(tag);
        }
        m.player.health = m.player.totalHealth;
        m.enemy.bossAttacking = true;
        std::erase_if(m.enemy.allDrones, [](const Drone& drone) { return drone.x < -64; });
        while (m.enemy.allDrones.size() < 45) {
            m.enemy.createDrone(m.item.icons["bro"], m.random(640, 1280), 64 * m.random(1, 9), true);
        }
        m.weather.initWeather(9);
        if (m.hint.allHints.size() < 6) m.hint.createHint("-" + num(m.random(1, 999)), 60);
        if (m.hint.allImageHints.size() < 6)
            m.hint.createImageHint("+" + num(m.random(1, 99)), m.item.icons["orb"], 60);
    }

    static Platform& quiet(Platform& platform) {
        platform.onPrint = [](std::string_view) {};
        return platform;
    }

    Platform platform{offscreenConf(std::filesystem::temp_directory_path() / "kavrel7-bench")};
    App app{quiet(platform), 1, {}};
    Simulation simulation{platform, app};
    Modules& m = app.modules();
};

/// `keepUp` runs before every frame, to hold the scene where it is.
void add(const std::string& name, bool draws, std::function<void(Stage&)> keepUp) {
    const auto run = [=](benchmark::State& state) {
        Stage stage;
        const auto frame = [&] {
            keepUp(stage);
            stage.simulation.step();
            if (draws) stage.drawFrame();
        };
        for (int warmUp = 0; warmUp < (draws ? 60 : 240); ++warmUp) frame();
        for (auto _ : state) frame();
    };
    benchmark::RegisterBenchmark(name.c_str(), run)->Iterations(240)->UseRealTime()->Unit(benchmark::kMicrosecond);
}

void timeFloor(benchmark::State& state) {
    Stage stage;
    Graphics& graphics = stage.platform.graphics;
    stage.drawFrame();
    // A frame the same as the last would not be drawn at all, so the tint changes by a hair each time.
    bool isOdd = false;
    for (auto _ : state) {
        graphics.beginFrame();
        graphics.present({.tint = Color{1, 1, (isOdd = !isOdd) ? 1 : 0.99}, .background = palette::plum});
        graphics.finish();
    }
}

void addAll() {
    benchmark::RegisterBenchmark("frame/floor", timeFloor)
        ->Iterations(600)
        ->UseRealTime()
        ->Unit(benchmark::kMicrosecond);
    for (const Gamestate screen : Gamestate::all()) {
        // Entered anew every second, so that a screen which leads on by itself stays.
        add("frame/" + screen.str(), true, [screen, frames = 0](Stage& stage) mutable {
            if (frames++ % 60 == 0) stage.m.game.setState(screen);
        });
    }
    add("frame/busy-battle", true, &Stage::keepBusy);
    add("frame/map-swirl", true, [](Stage& stage) {
        if (stage.m.game.gamestate == "gamemap") return;
        stage.m.game.setState("gamemap");
        stage.m.actionBox.startClosingScene();
    });
    add("update/busy-battle", false, &Stage::keepBusy);
}

}  // namespace
}  // namespace k7

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    k7::addAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
