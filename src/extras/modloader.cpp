#include "extras/modloader.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "battle/enemy/enemy.hpp"
#include "extras/console.hpp"
#include "extras/modAPI.hpp"
#include "frame/game.hpp"
#include "platform/error.hpp"
#include "platform/platform.hpp"
#include "platform/strings.hpp"

namespace k7 {
namespace {

void parseLine(std::string_view line, ModData& modData) {
    for (std::size_t colon = 1; colon + 1 < line.size(); ++colon) {
        if (line[colon] != ':' || !isLetterOrDigit(line[colon - 1])) continue;
        std::size_t start = colon;
        while (start > 0 && isLetterOrDigit(line[start - 1])) --start;
        modData[lowerCase(line.substr(start, colon - start))] = trimmed(line.substr(colon + 1));
        return;
    }
}

/// The fallback stands in for a missing or empty value.
std::string valueOf(const ModData& modData, std::string_view key, const std::string& fallback = {}) {
    const auto found = modData.find(key);
    return found == modData.end() || found->second.empty() ? fallback : found->second;
}

/// A tab shows no more, and a longer text would only be shrunk out of sight at the price of every frame.
std::string shown(std::string_view text, std::size_t characters) {
    return std::string(utf8Prefix(text, characters));
}
constexpr std::size_t titleCharacters = 64, textCharacters = 128;

constexpr std::string_view noAction = "Error: Function 'action' not found in the loaded script.";

}  // namespace

ModData parseKavrel(std::string_view text) {
    ModData modData;
    while (!text.empty()) {
        const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
        parseLine(line, modData);
        text.remove_prefix(std::min(line.size() + 1, text.size()));
    }
    return modData;
}

Modloader::Modloader(Modules& modules) : Module(modules), files_(m.platform) {}

void Modloader::load() {
    ++loadCount;
    modTabs.clear();
    m.enemy.removeModTypes();
    lines_.clear();
    crowdedOut_.clear();
    files_.rescan();
    budget.beginLoad();
    for (const std::string& folder : files_.list("mods/")) loadMod(folder);
    budget.endLoad();
    if (!crowdedOut_.empty()) {
        const std::string others =
            crowdedOut_.size() > 1 ? fmt::format(" and {} more are", crowdedOut_.size() - 1) : std::string(" is");
        tell(fmt::format("Mod [{}]{} left out: all mods have {} enemies already", crowdedOut_.front(), others,
                         modLimits::allEnemies));
    }
    showLines();
}

void Modloader::tell(const std::string& line) {
    m.platform.print(line);
    lines_.push_back({.line = {line, palette::cream}});
}

void Modloader::showLines() {
    const auto rowsOf = [](const std::vector<LoadLine>& lines, bool loaded, std::size_t count) {
        std::size_t rows = 0;
        for (const LoadLine& line : lines) {
            if (line.isLoaded != loaded) continue;
            if (count-- == 0) break;
            rows += Console::rowsOf(line.line.text);
        }
        return rows;
    };
    const std::size_t allLoaded = std::ranges::count(lines_, true, &LoadLine::isLoaded);
    const std::size_t allTold = lines_.size() - allLoaded;
    // The lines stay file by file, in the order of the load. When they have no room, the problems are kept before the
    // mods that loaded, and a last line counts whatever is not shown.
    std::size_t told = allTold, loaded = allLoaded;
    const std::size_t room = Console::maxLines;
    const bool fits = rowsOf(lines_, false, told) + rowsOf(lines_, true, loaded) <= room;
    if (!fits) {
        while (told > 0 && rowsOf(lines_, false, told) > room - 1) --told;
        while (loaded > 0 && rowsOf(lines_, false, told) + rowsOf(lines_, true, loaded) > room - 1) --loaded;
    }
    std::vector<ConsoleLine> lines;
    std::size_t toldShown = 0, loadedShown = 0;
    for (const LoadLine& line : lines_) {
        std::size_t& shown = line.isLoaded ? loadedShown : toldShown;
        if (shown++ < (line.isLoaded ? loaded : told)) lines.push_back(line.line);
    }
    if (!fits) {
        std::string rest;
        if (loaded < allLoaded) rest = fmt::format("{} more mods are loaded", allLoaded - loaded);
        if (told < allTold) {
            rest += fmt::format("{}{} more lines are on standard output", rest.empty() ? "" : "; ", allTold - told);
        }
        lines.push_back({rest, palette::terracotta});
    }
    m.console.poolTogether(lines);
}

/// A mod comes in whole or not at all, so what its descriptors give is held back until the last has been read.
struct Modloader::Mod {
    struct Enemy {
        std::string file;
        ModTab tab;
        std::optional<EnemyType> type = {};
        std::string error = {};
        /// Why its script gives no action, for the console: standard output has it already.
        std::string scriptError = {};
        /// What was ignored or used in the place of a value, one line each.
        std::vector<std::string> notes = {};
    };

    std::shared_ptr<ModShare> share;
    std::vector<Enemy> enemies = {};
    /// By the script's name: each runs once, however many descriptors name it.
    std::map<std::string, std::function<void()>> actions = {};
};

void Modloader::loadMod(const std::string& folder) {
    std::vector<std::string> files = files_.list("mods/" + folder);
    std::erase_if(files, [](const std::string& file) { return !file.ends_with(".kavrel"); });
    if (files.empty()) return;
    // Nothing more could load.
    if (budget.isFullOfEnemies()) return crowdedOut_.push_back(folder);

    Mod mod{.share = budget.share(folder)};
    try {
        budget.loadLeft(*mod.share);
        for (const std::string& file : files) loadDescriptor(mod, folder, file);
    } catch (const OverBudget& over) {
        return leaveOut(mod, over.what());
    } catch (const std::bad_alloc&) {
        return leaveOut(mod, "there is not enough memory");
    }

    for (Mod::Enemy& enemy : mod.enemies) {
        modTabs.push_back(std::move(enemy.tab));
        if (enemy.type) {
            m.enemy.createTypeByMod(std::move(*enemy.type));
            lines_.push_back({.line = {fmt::format("Mod [{}] is loaded", enemy.file), palette::terracotta},
                              .isLoaded = true});
            if (!enemy.scriptError.empty()) lines_.push_back({.line = {enemy.scriptError, palette::cream}});
        } else {
            tell(enemy.file + " loading error...");
            tell(enemy.error);
        }
        for (const std::string& note : enemy.notes) tell(note);
    }
}

void Modloader::leaveOut(Mod& mod, const std::string& why) {
    budget.leaveOut(*mod.share);
    tell(fmt::format("Mod [{}] is left out: {}", mod.share->folder, why));
}

void Modloader::loadDescriptor(Mod& mod, const std::string& folder, const std::string& file) {
    m.platform.print(fmt::format("Loaded mod:\t{}/{}", folder, file));
    const auto modData = readKavrelFile(fmt::format("mods/{}/{}", folder, file));
    if (!modData) return m.platform.print("Error loading mod data for:\t" + file);

    budget.countEnemy(*mod.share);
    Mod::Enemy& enemy = mod.enemies.emplace_back(
        Mod::Enemy{.file = file,
                   .tab = {.title = shown(valueOf(*modData, "title", valueOf(*modData, "name", file)), titleCharacters),
                           .text = shown(valueOf(*modData, "text"), textCharacters)}});
    try {
        enemy.type = makeType(mod, folder, file, *modData);
    } catch (const OverBudget&) {
        throw;
    } catch (const PlatformError& error) {
        enemy.error = error.what();
    }
}

std::optional<ModData> Modloader::readKavrelFile(const std::string& path) const {
    if (const auto text = files_.read(path)) return parseKavrel(*text);
    m.platform.print("Error reading file:\t" + path);
    return {};
}

EnemyType Modloader::makeType(Mod& mod, const std::string& folder, const std::string& file, const ModData& modData) {
    std::vector<std::string>& notes = mod.enemies.back().notes;
    const std::string name = valueOf(modData, "name");
    if (name.empty()) throw PlatformError("the descriptor gives no name");
    if (name != folder) {
        notes.push_back(fmt::format("{}: name {} is not its folder, so its files come from mods/{}/", utf8Fit(file, 24),
                                    utf8Fit(name, 24), utf8Fit(name, 24)));
    }
    const auto stat = [&](std::string_view key) {
        const std::string given = valueOf(modData, key);
        const double value = parseNumber(given).value_or(0);
        if (value >= 1 && value == std::floor(value)) return value;
        if (!given.empty()) {
            notes.push_back(fmt::format("{}: {} {} is no whole number from 1, so it is 10", utf8Fit(file, 24), key,
                                        utf8Fit(given, 12)));
        }
        return 10.0;
    };
    const auto flag = [&](std::string_view key) {
        const std::string given = valueOf(modData, key);
        if (given != "true" && given != "false" && !given.empty()) {
            notes.push_back(fmt::format("{}: {} {} is neither true nor false, so it is off", utf8Fit(file, 24), key,
                                        utf8Fit(given, 12)));
        }
        return given == "true";
    };
    const std::string picture = fmt::format("mods/{}/resource/{}", name, valueOf(modData, "texture"));
    const auto load = [&] {
        return ModFiles::withPath(picture, files_.picture(picture), [&](const std::string& file) {
            return budget.picture(*mod.share, m.graphics, file);
        });
    };
    const Image res = modData.contains("texture") ? load() : m.enemy.res["no texture"];
    return {.name = name,
            .health = stat("health"),
            .maxDamage = stat("damage"),
            .boss = flag("boss"),
            .poison = flag("poison"),
            .res = res,
            .action = loadAction(mod, name)};
}

std::function<void()> Modloader::loadAction(Mod& mod, const std::string& name) {
    const std::string path = fmt::format("mods/{0}/scripts/{0}.lua", name);
    m.platform.print("PS: \t" + path);
    if (const auto known = mod.actions.find(name); known != mod.actions.end()) return known->second;
    return mod.actions[name] = runScript(mod, name, path);
}

std::function<void()> Modloader::runScript(Mod& mod, const std::string& name, const std::string& path) {
    if (!files_.find(path)) return {};

    // A script that cannot be read, compiled or run gives no action, and its enemy comes in all the same.
    const std::string script = name + ".lua";
    const auto fail = [&](std::string_view what, const std::string& error) -> std::function<void()> {
        m.platform.print(fmt::format("{}\t{}", what, error));
        m.platform.print(noAction);
        mod.enemies.back().scriptError = error;
        return {};
    };
    const auto source = files_.read(path);
    if (!source) return fail("Error loading file:", fmt::format("{} cannot be read, or is over 256 KB", utf8Fit(script, 32)));

    // Lua collects its garbage and tries again before it gives up, so only an error tells that a budget was too small.
    const int modRefusals = mod.share->scripts->refusals(), allRefusals = budget.scripts->refusals();
    const auto checkMemory = [&](std::string_view error) {
        if (error.find("not enough memory") != error.npos) budget.checkScripts(*mod.share, modRefusals, allRefusals);
    };
    std::optional<Sandbox> sandbox;
    std::shared_ptr<ModAPI> api;
    try {
        // A call may do as much as the mod may do to load; in a fight the API gives each call less.
        const SandboxLimits limits{.memoryBytes = modLimits::scriptBytes,
                                   .instructions = modLimits::loadInstructions,
                                   .seconds = budget.farSeconds,
                                   .pool = mod.share->scripts};
        sandbox.emplace(limits, m.game.seed);
        api = ModAPI::offer(*sandbox, m, name, mod.share);
    } catch (const PlatformError& error) {
        checkMemory(error.what());
        throw;
    }
    // From here on, whatever runs the script's code is booked: the chunk, and looking up its action, which its
    // metatables may turn into code too.
    sandbox->allow(budget.loadLeft(*mod.share), budget.loadSecondsLeft());
    const auto [chunk, syntaxError] = sandbox->compile(*source, script);
    checkMemory(syntaxError);
    const auto outcome = chunk ? api->load(chunk) : Sandbox::Function::Outcome{};
    checkMemory(outcome.error.value_or(""));
    if (!mod.share->refusal.empty()) throw OverBudget(mod.share->refusal);
    const Sandbox::Function action = chunk && !outcome.error ? sandbox->globalFunction("action") : Sandbox::Function();
    // Its garbage would count against the mods that load after it.
    sandbox->collectGarbage();
    try {
        budget.bookLoad(*mod.share, sandbox->spent(), sandbox->secondsSpent(), sandbox->hasMetFarGuard());
    } catch (const OverBudget& over) {
        // Where it was stopped, as the script's error tells it.
        const std::string error = outcome.error.value_or(""), stopped = ": the script runs too long";
        if (!error.ends_with(stopped)) throw;
        throw OverBudget(fmt::format("{}: {}", error.substr(0, error.size() - stopped.size()), over.what()));
    }
    // In a fight, the mod's calls keep to the budgets that the API gives them.
    sandbox->allow(1e300, 1e300);
    if (!chunk) return fail("Error loading file:", syntaxError);
    if (outcome.error) return fail("Error calling loaded function:", *outcome.error);
    if (!action) {
        m.platform.print(noAction);
        mod.enemies.back().notes.push_back(
            fmt::format("{} defines no action, so the boss has the game's own specials", utf8Fit(script, 32)));
        return {};
    }
    return [api, action] { api->attack(action); };
}

}  // namespace k7
