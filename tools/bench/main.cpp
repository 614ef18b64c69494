// Times whole frames offscreen. "frame/floor" presents an empty canvas; read the others as multiples of it.
// "script/..." times what a mod's script may do with all the work that all mods may do while they load, one family of
// operations each, so that the slowest shows what that work may cost. "mods/..." times reading mods that lean on the
// script engine's own loops, against reading none, and the longest frame of each one's boss special.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "abilities/item/item.hpp"
#include "battle/enemy/enemy.hpp"
#include "battle/player/player.hpp"
#include "battle/player/roster.hpp"
#include "drive/simulation.hpp"
#include "extras/modBudget.hpp"
#include "extras/modloader.hpp"
#include "frame/game.hpp"
#include "platform/sandbox.hpp"
#include "platform/strings.hpp"
#include "services/data.hpp"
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
    ~Stage() {
        platform.saves.settle();
        std::filesystem::remove_all(platform.saves.path());
    }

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

    /// Keeps that many hints alive and gliding, half of them texts and half pictures.
    void keepHints(std::size_t count) {
        Hint& hint = m.hint;
        while (hint.allHints.size() < count / 2) hint.createHint(num(hint.allHints.size()), 600, at({100, 100}));
        while (hint.allImageHints.size() < count - count / 2) {
            hint.createImageHint("+1", m.item.icons["orb"], 600, at({200, 100}));
        }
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
void add(const std::string& name, bool draws, std::function<void(Stage&)> keepUp, int frames = 240) {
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
    benchmark::RegisterBenchmark(name.c_str(), run)->Iterations(frames)->UseRealTime()->Unit(benchmark::kMicrosecond);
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

/// Each runs until its count is used up.
void addScripts() {
    const std::string longText = "local a, b = ('x'):rep(3000000) .. 'a', ('x'):rep(3000000) .. 'b' ";
    const std::string list = "local t = {} for i = 1, 100000 do t[i] = '' end ";
    const std::string chain = "local t = {} for i = 1, 1998 do t = setmetatable({}, {__index = t}) end ";
    const std::pair<const char*, std::string> families[] = {
        {"instructions", "local n = 0 while true do n = n + 1 end"},
        {"calls", "local function f() end while true do f() end"},
        {"build", "local s = ('x'):rep(1000000) while true do local c = s .. 'y' end"},
        {"compare", longText + "while true do local c = a < b end"},
        {"equal", longText + "b = nil b = ('x'):rep(3000000) .. 'a' while true do local c = a == b end"},
        {"concat", list + "while true do table.concat(t) end"},
        {"unpack", list + "while true do select('#', table.unpack(t)) end"},
        {"varargs", list + "local function f(...) end local function g(...) while true do f(...) end end "
                           "g(table.unpack(t))"},
        {"byte", "local s = ('x'):rep(100000) while true do select('#', s:byte(1, -1)) end"},
        {"format", "local f = ('x'):rep(6000000) while true do string.packsize(f) end"},
        {"arithmetic", "local s = ('7'):rep(6000000) while true do local x = s + 0 end"},
        {"tonumber", "local s = ('7'):rep(6000000) while true do tonumber(s) end"},
        {"binding", "local s = ('7'):rep(6000000) while true do take(s, s, s) end"},
        {"describe",
         "local o = setmetatable({}, {__tostring = function() return 'o' end}) "
         "while true do describe(o) end"},
        {"sort", "local t = {} for i = 1, 99 do t[i] = ('x'):rep(99999) .. i end while true do table.sort(t) end"},
        // The engine's own loops inside one instruction.
        {"index-chain", chain + "while true do local x = t.missing end"},
        {"newindex-chain",
         "local t = {} for i = 1, 1998 do t = setmetatable({}, {__newindex = t}) end while true do t.missing = nil "
         "end"},
        {"call-chain", "local t = {} setmetatable(t, {__call = t}) while true do pcall(t) end"},
        {"next-empty",
         "local t = {} for i = 1, 200000 do t[-i] = true end for i = 1, 199999 do t[-i] = nil end "
         "while true do next(t) end"},
        {"grow-chosen", "while true do local t = {} for j = 1, 1 << 17 do t[j * 262143] = true end t[0.5] = true end"},
        {"grow-floats", "while true do local t = {} for j = 1, 1 << 17 do t[1 + j * 2 ^ -40] = true end end"},
        {"for-limit", "local s = ('9'):rep(1000000) while true do for i = 1, s do break end end"},
        {"far-keys",
         "local t = {} for i = 1, 200000 do t[-i] = true end "
         "while true do for i = 1, 200000 do t[-(i * 7919 % 200000)] = nil end end"},
        {"long-keys",
         "local t = {} for i = 1, 1000 do t[('x'):rep(5000) .. i] = i end local k = ('x'):rep(5000) .. 'y' "
         "while true do local x = t[k] end"},
    };
    for (const auto& [family, source] : families) {
        const auto run = [source](benchmark::State& state) {
            for (auto _ : state) {
                // What the count does not see is stopped by the far guard, and its time is that of the work done.
                Sandbox sandbox({.memoryBytes = modLimits::scriptBytes,
                                 .instructions = modLimits::allLoadInstructions,
                                 .seconds = 20},
                                1);
                // Like the API's: a text, and numbers that may be given as texts.
                sandbox.define("take", [](Sandbox::Call& call) {
                    static_cast<void>(utf8Fit(call.text(1), 256));
                    static_cast<void>(call.isNumber(2) && call.number(2) > 0);
                    static_cast<void>(call.isNumber(3) && call.number(3) > 0);
                });
                sandbox.define("describe", [](Sandbox::Call& call) { static_cast<void>(call.describe(1)); });
                const auto start = std::chrono::steady_clock::now();
                const auto outcome = sandbox.compile(source, "bench.lua").chunk.call(1e300);
                const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
                state.counters["units"] = outcome.instructions;
                state.counters["s/64M"] = took.count() * modLimits::allLoadInstructions / outcome.instructions;
                if (!outcome.error || outcome.error->find("runs too long") == std::string::npos) {
                    state.SkipWithError(outcome.error.value_or("it ended").c_str());
                }
            }
        };
        benchmark::RegisterBenchmark(("script/" + std::string(family)).c_str(), run)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
}

/// Mods that do much inside single instructions of the engine: each at its load, and in every one of the 50 bullet
/// callbacks of its boss special.
const std::pair<const char*, const char*> attacks[] = {
    {"grow", "local t = {} for j = 1, 1 << 17 do t[j * 262143] = true end t[0.5] = true"},
    {"floats", "local t = {} for j = 1, 1 << 17 do t[1 + j * 2 ^ -40] = true end"},
    {"chain",
     "local t = {} for i = 1, 1998 do t = setmetatable({}, {__index = t}) end "
     "for i = 1, 30000 do local x = t.missing end"},
    {"next",
     "local t = {} for i = 1, 200000 do t[-i] = true end for i = 2, 200000 do t[-i] = nil end "
     "for i = 1, 100000 do next(t) end"},
    {"limit", "local s = ('9'):rep(1000000) for i = 1, 100000 do for j = 1, s do break end end"},
    {"call", "local t = {} setmetatable(t, {__call = t}) for i = 1, 1000 do pcall(t) end"},
};

/// Puts the mods into the save folder, each a boss whose special runs its work in every bullet's callback, and which
/// may do it once at its load too.
void writeMods(const Stage& stage, const std::vector<std::pair<const char*, const char*>>& mods, bool worksAtLoad) {
    const std::filesystem::path folder = std::filesystem::path(stage.platform.saves.path()) / "mods";
    std::filesystem::remove_all(folder);
    for (const auto& [name, work] : mods) {
        const std::filesystem::path mod = folder / name;
        std::filesystem::create_directories(mod / "scripts");
        std::ofstream(mod / (std::string(name) + ".kavrel")) << "name: " << name << "\nboss: true\nhealth: 999\n";
        std::ofstream(mod / "scripts" / (std::string(name) + ".lua"))
            << "local api = require('modAPI') local function work() " << work << " end "
            << (worksAtLoad ? "work() " : "") << "function action() api:createBullet(nil, 50, nil, work) end";
    }
}

/// Reading the mods, as at the start, with all of the attacks and with none.
void addModStarts() {
    for (const bool withMods : {false, true}) {
        const auto run = [withMods](benchmark::State& state) {
            Stage stage;
            writeMods(stage,
                      withMods ? std::vector(std::begin(attacks), std::end(attacks))
                               : std::vector<std::pair<const char*, const char*>>(),
                      true);
            stage.m.game.isModLoader = true;
            for (auto _ : state) stage.m.modloader.load();
        };
        benchmark::RegisterBenchmark(withMods ? "mods/start-with-attacks" : "mods/start-without", run)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
}

/// A boss special of each attack, frame by frame until the stream has ended: its longest frame, and the median.
void addModSpecials() {
    for (const auto& attack : attacks) {
        const auto run = [attack](benchmark::State& state) {
            Stage stage;
            writeMods(stage, {attack}, false);
            stage.m.game.isModLoader = true;
            stage.m.modloader.load();
            std::function<void()> action;
            for (const EnemyType& type : stage.m.enemy.mobBuffer) {
                if (type.name == attack.first) action = type.action;
            }
            if (!action) return state.SkipWithError("the mod has no attack");
            // What the player is told, as the console shows it.
            int told = 0;
            stage.platform.onPrint = [&](std::string_view line) {
                told += line.find("is stopped") != line.npos || line.find("runs too long") != line.npos;
            };
            std::vector<double> frames;
            for (auto _ : state) {
                for (int frame = 0; frame < 60 * 7; ++frame) {
                    const auto start = std::chrono::steady_clock::now();
                    // The special calls it in a frame of its own.
                    if (frame == 0) action();
                    stage.simulation.step();
                    frames.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
                }
            }
            std::sort(frames.begin(), frames.end());
            state.counters["longest_ms"] = 1e3 * frames.back();
            state.counters["median_ms"] = 1e3 * frames[frames.size() / 2];
            state.counters["told"] = told;
        };
        benchmark::RegisterBenchmark(("mods/special-" + std::string(attack.first)).c_str(), run)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
}

/// Patterns: the usual idioms over a 10 KB text, each run once within a mod's load, and backtracking of every kind,
/// each until all the work that all mods may do while they load is used up.
void addPatterns() {
    const std::string text = "local s = ('a word, another;  \\t and more'):rep(366) ";
    const std::pair<const char*, std::string> idioms[] = {
        {"split", "for w in s:gmatch('[^,;]+') do end"},
        {"squeeze", "s = s:gsub('[ \\t]+', ' ')"},
        {"trim", "local trimmed = s:match('^%s*(.-)%s*$')"},
    };
    const std::pair<const char*, std::string> backtracking[] = {
        {"longest", "local s = ('a'):rep(3000) while true do s:find('[^,;]+b') end"},
        {"shortest", "local s = ('a'):rep(3000) while true do s:find('.-b') end"},
        {"nested", "local s, p = ('a'):rep(40), ('a*'):rep(12) .. 'b' while true do s:find(p) end"},
        {"optional", "local s, p = ('a'):rep(24), ('a?'):rep(24) .. ('a'):rep(24) while true do s:match(p) end"},
        {"set", "local s, p = ('a'):rep(3000), '[' .. ('%d'):rep(100) .. 'a]*b' while true do s:find(p) end"},
        {"captures", "local s, p = ('a'):rep(30), ('(a*)'):rep(8) .. 'b' while true do s:find(p) end"},
        {"balanced", "local s = ('('):rep(3000) while true do s:find('%b()') end"},
        {"frontier",
         "local s, p = ('a'):rep(60), ('%f[%a]a*'):rep(4) .. ('a*'):rep(4) .. 'b' "
         "while true do s:find(p) end"},
        {"reference", "local s = ('a'):rep(300) while true do s:find('(a*)%1b') end"},
        {"every", "local s = ('ab'):rep(1500) while true do s:gsub('a-b', '') end"},
        {"many", "local s = ('a b '):rep(2500) while true do s:gsub('%a+', '') end"},
        {"short", "local s = ('a'):rep(50) while true do s:find('^%A') end"},
        {"empty", "local s = '' while true do s:find('^%A') end"},
        // Little for the matcher, and all the more for working out what it will do.
        {"reckoning", "local s, p = ('a'):rep(100000), '^b' .. ('a'):rep(30) while true do s:find(p) end"},
        {"reckoning-sets", "local s, p = ('a'):rep(100000), '^b' .. ('[%d_]'):rep(10) while true do s:find(p) end"},
    };
    const auto time = [](const std::string& source, benchmark::State& state, bool isEndless) {
        Sandbox sandbox({.memoryBytes = modLimits::scriptBytes,
                         .instructions = isEndless ? modLimits::allLoadInstructions : modLimits::loadInstructions,
                         .seconds = 20},
                        1);
        const auto start = std::chrono::steady_clock::now();
        const auto outcome = sandbox.compile(source, "bench.lua").chunk.call(1e300);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.counters["units"] = outcome.instructions;
        state.counters["s/64M"] = took.count() * modLimits::allLoadInstructions / outcome.instructions;
        const bool isCountedOut = outcome.error && outcome.error->find("runs too long") != std::string::npos;
        if (isEndless != isCountedOut) state.SkipWithError(outcome.error.value_or("it ended").c_str());
    };
    for (const auto& [name, source] : idioms) {
        benchmark::RegisterBenchmark(("pattern/" + std::string(name)).c_str(),
                                     [=, source = text + source](benchmark::State& state) {
                                         for (auto _ : state) time(source, state, false);
                                     })
            ->Iterations(20)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const auto& [name, source] : backtracking) {
        benchmark::RegisterBenchmark(("pattern/" + std::string(name)).c_str(),
                                     [=, source = source](benchmark::State& state) {
                                         for (auto _ : state) time(source, state, true);
                                     })
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
}

void addAll() {
    addScripts();
    addPatterns();
    addModStarts();
    addModSpecials();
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
    // Gliding hints each start a tween a frame, which stays in the default group for its one or three seconds.
    for (const std::size_t hints : {64, 250, 1000}) {
        const auto keepHints = [hints](Stage& stage) { stage.keepHints(hints); };
        add("update/hints-" + std::to_string(hints), false, keepHints, 60);
    }
    // A frame in which the game is saved, as after every click in the upgrade shop.
    const auto save = [](Stage& stage) { stage.m.data.saveData(); };
    add("update/save", false, save, 120);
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
