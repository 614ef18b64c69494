#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "extras/console.hpp"
#include "extras/modBudget.hpp"
#include "extras/modFiles.hpp"
#include "frame/modules.hpp"

namespace k7 {

/// A descriptor's values, by their keys in lower case.
using ModData = std::map<std::string, std::string, std::less<>>;
ModData parseKavrel(std::string_view text);

/// A row of the mod list.
struct ModTab {
    std::string title, text;
};

/// Finds the mods and registers their enemies.
class Modloader : public Module {
public:
    explicit Modloader(Modules& modules);

    /// Replaces whatever an earlier load registered.
    void load();

    std::vector<ModTab> modTabs;
    /// How often the tabs have been rebuilt.
    int loadCount = 0;
    ModBudget budget;

private:
    struct Mod;

    /// A mod over a budget is left out, and the others load. One whose script fails comes in without its action.
    void loadMod(const std::string& folder);
    void leaveOut(Mod& mod, const std::string& why);
    /// A problem, for the console's lines that a load ends with, and standard output.
    void tell(const std::string& line);
    /// Shows the load's lines in the console: all of its problems, and as many of the loaded mods as there is room for.
    void showLines();
    /// Throws OverBudget.
    void loadDescriptor(Mod& mod, const std::string& folder, const std::string& file);
    std::optional<ModData> readKavrelFile(const std::string& path) const;
    /// Throws PlatformError and OverBudget. Tells what it uses in the place of a value that it cannot use.
    struct EnemyType makeType(Mod& mod, const std::string& folder, const std::string& file, const ModData& modData);
    /// Runs the mod's script, if it has not run yet, and gives its boss special, if it has one.
    std::function<void()> loadAction(Mod& mod, const std::string& name);
    std::function<void()> runScript(Mod& mod, const std::string& name, const std::string& path);

    ModFiles files_;
    /// What the console shows after a load, in its order.
    struct LoadLine {
        ConsoleLine line;
        /// "Mod [...] is loaded", rather than a problem.
        bool isLoaded = false;
    };
    std::vector<LoadLine> lines_;
    /// The mods that were not read, since all mods together had as many enemies as they may.
    std::vector<std::string> crowdedOut_;
};

}  // namespace k7
