#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "extras/modBudget.hpp"
#include "extras/modFiles.hpp"
#include "frame/modules.hpp"
#include "platform/sandbox.hpp"
#include "platform/script.hpp"

namespace k7 {

/// All that one mod's script can do to the game; docs/modding.md tells it from the script's side.
///
/// The sandbox keeps this alive, and any of the script's functions keeps the sandbox alive. So a boss that was made
/// before a refresh can still attack after it.
class ModAPI : public Module, public std::enable_shared_from_this<ModAPI> {
public:
    /// Gives the sandbox `print`, `loadImage` and the module "modAPI".
    static std::shared_ptr<ModAPI> offer(Sandbox& sandbox, Modules& modules, std::string name,
                                         std::shared_ptr<ModShare> share);
    ModAPI(Modules& modules, std::string name, std::shared_ptr<ModShare> share);

    /// Runs the script itself, once, within what the sandbox allows it.
    Sandbox::Function::Outcome load(const Sandbox::Function& chunk);
    /// The boss special: a new share of work, for this and whatever it starts.
    void attack(const Sandbox::Function& action);
    /// Calls one of the script's functions, if it is given. An error is reported, and gives false, as does a mod that
    /// has been stopped for the rest of the special, or by the far guard until mods are read again.
    bool run(const Sandbox::Function& function);

private:
    using Call = Sandbox::Call;
    struct Stream {
        Image texture;
        int count;
        Sandbox::Function everyFunc, endFunc;
        /// A stream may outlive the boss that started it.
        std::shared_ptr<const ModAPI> owner;
        std::shared_ptr<const void> ticket;
    };

    void print(Call& call);
    void loadImage(Call& call);
    void createHint(Call& call);
    void showTechDialog(Call& call);
    void createImageHint(Call& call);
    void playSound(Call& call);
    void playModSound(Call& call);
    void createBullet(Call& call);

    bool report(const std::optional<std::string>& error);
    /// For the rest of the special; says why, once.
    void stop(std::string_view why);
    void report(std::string_view what, std::string_view why);
    /// What the API ignored or used in the place of what it was given, once for each such thing.
    void note(const std::string& what);
    Color colorOf(const Call& call, int index);
    bool hasRoomForHint() const;
    void fire(const Image& texture);
    Script pour(Stream stream);

    std::string name_;
    std::shared_ptr<ModShare> share_;
    ModFiles files_;
    /// By real path. The script's handles point into this.
    std::map<std::string, Image> images_;
    /// How deep the script's calls stand inside each other: only the outermost keeps the count.
    int depth_ = 0;
    double specialLeft_ = modLimits::specialInstructions;
    bool isStopped_ = false, isCut_ = false;
    std::set<std::string, std::less<>> noted_;
    /// Every running stream holds a copy, however it comes to end.
    std::shared_ptr<const void> streamTicket_ = std::make_shared<char>();
};

}  // namespace k7
