#pragma once

#include <map>
#include <memory>
#include <string>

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
    static std::shared_ptr<ModAPI> offer(Sandbox& sandbox, Modules& modules, std::string name);
    ModAPI(Modules& modules, std::string name);

    /// Calls one of the script's functions, if it is given. An error is reported, and gives false.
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

    bool hasRoomForHint() const;
    void fire(const Image& texture);
    Script pour(Stream stream);

    std::string name_;
    ModFiles files_;
    /// By real path. The script's handles point into this.
    std::map<std::string, Image> images_;
    double imagePixels_ = 0;
    /// Every running stream holds a copy, however it comes to end.
    std::shared_ptr<const void> streamTicket_ = std::make_shared<char>();
};

}  // namespace k7
