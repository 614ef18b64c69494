#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "frame/modules.hpp"
#include "platform/error.hpp"
#include "platform/image.hpp"
#include "platform/mixer.hpp"
#include "platform/sandbox.hpp"

namespace k7 {

/// What mods may take of the player's machine; docs/modding.md tells mod makers the same.
namespace modLimits {

/// For each folder under "mods".
constexpr int enemies = 32;
constexpr std::size_t scriptBytes = 16 << 20;
/// One picture of the largest size that the game reads.
constexpr double pixels = 4096.0 * 4096;
/// Samples of one channel: about three minutes at 44.1 kHz.
constexpr double soundFrames = 8 << 20;
/// Scripts' work, counted as the sandbox counts it: in instructions, with what the libraries do for them.
constexpr double loadInstructions = 10e6;

/// For all mods together.
constexpr int allEnemies = 128;
constexpr std::size_t allScriptBytes = 64 << 20;
constexpr double allPixels = 2 * pixels, allSoundFrames = 4 * soundFrames, allLoadInstructions = 64e6;

/// In a fight: what one call from the game may do; each mod's share of one boss special, and what all mods get a frame,
/// saved up to a limit that leaves every frame well under a second.
constexpr double callInstructions = 5e6, specialInstructions = 15e6, frameInstructions = 250e3,
                 savedInstructions = 15e6;

/// The far guard, for what no count sees: each call from the game, and all scripts together while mods load. A mod
/// that meets it is left out, or in a fight stopped until mods are read again.
constexpr double farSeconds = 3, allLoadFarSeconds = 10;

}  // namespace modLimits

/// A mod that would go over a budget. The message says which, for the console.
struct OverBudget : PlatformError {
    using PlatformError::PlatformError;
};

/// What one folder under "mods" has taken since the last load began.
struct ModShare {
    std::string folder;
    int enemies = 0;
    std::set<std::string> pictures = {}, sounds = {};
    double pixels = 0, soundFrames = 0, loadInstructions = 0;
    /// Its scripts' memory, drawn from that of all mods.
    std::shared_ptr<MemoryPool> scripts;
    /// Why a picture was refused, if one was.
    std::string refusal = {};
};

/// The budgets of all mods together. Pictures and sounds are decoded once, however often and by whichever mods they
/// are named.
class ModBudget {
public:
    /// Starts counting the scripts' work anew. The last load's pictures are kept until this one has named what it still
    /// needs.
    void beginLoad();
    void endLoad();
    std::shared_ptr<ModShare> share(std::string folder);
    /// Gives back what only that mod had taken.
    void leaveOut(const ModShare& mod);

    /// These throw OverBudget.
    void countEnemy(ModShare& mod);
    bool isFullOfEnemies() const { return enemies_ >= modLimits::allEnemies; }
    /// Also throws PlatformError for a file that is no picture.
    Image picture(ModShare& mod, Graphics& graphics, const std::string& path);
    /// Also throws PlatformError for a file that is no sound.
    Sound sound(ModShare& mod, Mixer& mixer, const std::string& path);
    /// What the mod's next script may do to load, in instructions, and for how long by the far guard.
    double loadLeft(const ModShare& mod) const;
    double loadSecondsLeft() const;
    /// After a script has loaded, with all the work that it did and the time that it took; perhaps the far guard
    /// stopped it.
    void bookLoad(ModShare& mod, double instructions, double seconds, bool hasMetFarGuard);
    /// After a script has set itself up or run at load: whether its memory ran out.
    void checkScripts(const ModShare& mod, int modRefusals, int allRefusals) const;

    /// In a fight.
    void newFrame();
    double workLeft() const { return saved_; }
    void spend(double instructions) { saved_ -= instructions; }

    std::shared_ptr<MemoryPool> scripts = std::make_shared<MemoryPool>(modLimits::allScriptBytes);
    /// The far guard's times. The tests move them out of reach, so that only the counts decide, however busy the
    /// machine that runs them.
    double farSeconds = modLimits::farSeconds, allLoadFarSeconds = modLimits::allLoadFarSeconds;

private:
    struct Picture {
        Image image;
        int users = 0;
    };

    std::map<std::string, Picture> pictures_, earlier_;
    double pixels_ = 0;
    /// Like the game's sound table, these last until the game ends.
    std::map<std::string, Sound> sounds_;
    double soundFrames_ = 0;
    int enemies_ = 0;
    /// Picture files take a time of their own to decode, but their budget bounds it.
    double loadInstructions_ = 0, loadSeconds_ = 0;
    double saved_ = modLimits::savedInstructions;
};

}  // namespace k7
