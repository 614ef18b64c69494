#include "extras/modloader.hpp"

#include <fmt/core.h>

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

double statOf(const ModData& modData, std::string_view key) {
    const double value = parseNumber(valueOf(modData, key)).value_or(0);
    return value >= 1 && value == std::floor(value) ? value : 10;
}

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
    budget.beginLoad();
    for (const std::string& folder : files_.list("mods/")) loadMod(folder);
    budget.endLoad();
}

/// A mod comes in whole or not at all, so what its descriptors give is held back until the last has been read.
struct Modloader::Mod {
    struct Enemy {
        std::string file;
        ModTab tab;
        std::optional<EnemyType> type = {};
        std::string error = {};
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
            m.console.pool(fmt::format("Mod [{}] is loaded", enemy.file), palette::terracotta);
        } else {
            m.console.pool(enemy.file + " loading error...");
            m.console.pool(enemy.error);
        }
    }
}

void Modloader::leaveOut(Mod& mod, const std::string& why) {
    budget.leaveOut(*mod.share);
    const std::string line = fmt::format("Mod [{}] is left out: {}", mod.share->folder, why);
    m.platform.print(line);
    m.console.pool(line);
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
        enemy.type = makeType(mod, *modData);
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

EnemyType Modloader::makeType(Mod& mod, const ModData& modData) {
    const std::string name = valueOf(modData, "name");
    if (name.empty()) throw PlatformError("the descriptor gives no name");
    const std::string picture = fmt::format("mods/{}/resource/{}", name, valueOf(modData, "texture"));
    const Image res = modData.contains("texture") ? budget.picture(*mod.share, m.graphics, files_.picture(picture))
                                                  : m.enemy.res["no texture"];
    return {.name = name,
            .health = statOf(modData, "health"),
            .maxDamage = statOf(modData, "damage"),
            .boss = valueOf(modData, "boss") == "true",
            .poison = valueOf(modData, "poison") == "true",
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

    const auto fail = [this](const std::string& line) {
        m.platform.print(line);
        return nullptr;
    };
    const auto source = files_.read(path);
    if (!source) return fail("Error loading file:\tit cannot be read, or is too large");

    // Lua collects its garbage and tries again before it gives up, so only an error tells that a budget was too small.
    const int modRefusals = mod.share->scripts->refusals(), allRefusals = budget.scripts->refusals();
    const auto checkMemory = [&](std::string_view error) {
        if (error.find("not enough memory") != error.npos) budget.checkScripts(*mod.share, modRefusals, allRefusals);
    };
    std::optional<Sandbox> sandbox;
    std::shared_ptr<ModAPI> api;
    try {
        const SandboxLimits limits{
            .memoryBytes = modLimits::scriptBytes, .seconds = modLimits::farSeconds, .pool = mod.share->scripts};
        sandbox.emplace(limits, m.game.seed);
        api = ModAPI::offer(*sandbox, m, name, mod.share);
    } catch (const PlatformError& error) {
        checkMemory(error.what());
        throw;
    }
    // From here on, whatever runs the script's code is booked: the chunk, and looking up its action, which its
    // metatables may turn into code too.
    sandbox->allow(budget.loadLeft(*mod.share), budget.loadSecondsLeft());
    const auto [chunk, syntaxError] = sandbox->compile(*source, name + ".lua");
    checkMemory(syntaxError);
    const auto outcome = chunk ? api->load(chunk) : Sandbox::Function::Outcome{};
    checkMemory(outcome.error.value_or(""));
    if (!mod.share->refusal.empty()) throw OverBudget(mod.share->refusal);
    const Sandbox::Function action = chunk && !outcome.error ? sandbox->globalFunction("action") : Sandbox::Function();
    // Its garbage would count against the mods that load after it.
    sandbox->collectGarbage();
    budget.bookLoad(*mod.share, sandbox->spent(), sandbox->secondsSpent(), sandbox->hasMetFarGuard());
    // In a fight, the mod's calls keep to the budgets that the API gives them.
    sandbox->allow(1e300, 1e300);
    if (!chunk) return fail("Error loading file:\t" + syntaxError);
    if (outcome.error) return fail("Error calling loaded function:\t" + *outcome.error);
    if (!action) return fail("Error: Function 'action' not found in the loaded script.");
    return [api, action] { api->attack(action); };
}

}  // namespace k7
