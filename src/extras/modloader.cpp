#include "extras/modloader.hpp"

#include <fmt/core.h>

#include <cmath>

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
    for (const std::string& folder : files_.list("mods/")) {
        for (const std::string& file : files_.list("mods/" + folder)) {
            if (file.ends_with(".kavrel")) loadDescriptor(folder, file);
        }
    }
}

void Modloader::loadDescriptor(const std::string& folder, const std::string& file) {
    m.platform.print(fmt::format("Loaded mod:\t{}/{}", folder, file));
    const auto modData = readKavrelFile(fmt::format("mods/{}/{}", folder, file));
    if (!modData) return m.platform.print("Error loading mod data for:\t" + file);

    modTabs.push_back(
        {.title = valueOf(*modData, "title", valueOf(*modData, "name", file)), .text = valueOf(*modData, "text")});
    try {
        m.enemy.createTypeByMod(makeType(*modData));
        m.console.pool(fmt::format("Mod [{}] is loaded", file), palette::terracotta);
    } catch (const PlatformError& error) {
        m.console.pool(file + " loading error...");
        m.console.pool(error.what());
    }
}

std::optional<ModData> Modloader::readKavrelFile(const std::string& path) const {
    if (const auto text = files_.read(path)) return parseKavrel(*text);
    m.platform.print("Error reading file:\t" + path);
    return {};
}

EnemyType Modloader::makeType(const ModData& modData) {
    const std::string name = valueOf(modData, "name");
    if (name.empty()) throw PlatformError("the descriptor gives no name");
    const std::string picture = fmt::format("mods/{}/resource/{}", name, valueOf(modData, "texture"));
    const Image res = modData.contains("texture") ? files_.loadImage(m.graphics, picture) : m.enemy.res["no texture"];
    return {.name = name,
            .health = statOf(modData, "health"),
            .maxDamage = statOf(modData, "damage"),
            .boss = valueOf(modData, "boss") == "true",
            .poison = valueOf(modData, "poison") == "true",
            .res = res,
            .action = loadAction(name)};
}

std::function<void()> Modloader::loadAction(const std::string& name) {
    const std::string path = fmt::format("mods/{0}/scripts/{0}.lua", name);
    m.platform.print("PS: \t" + path);
    if (!files_.find(path)) return {};

    const auto fail = [this](const std::string& line) {
        m.platform.print(line);
        return nullptr;
    };
    const auto source = files_.read(path);
    if (!source) return fail("Error loading file:\tit cannot be read, or is too large");

    Sandbox sandbox({}, m.game.seed);
    const auto api = ModAPI::offer(sandbox, m, name);
    const auto [chunk, syntaxError] = sandbox.compile(*source, name + ".lua");
    if (!chunk) return fail("Error loading file:\t" + syntaxError);
    if (const auto error = chunk.call()) return fail("Error calling loaded function:\t" + *error);
    const Sandbox::Function action = sandbox.globalFunction("action");
    if (!action) return fail("Error: Function 'action' not found in the loaded script.");
    return [api, action] { api->run(action); };
}

}  // namespace k7
