/*
 * Tallies what mods take of pictures, sounds, enemies and scripts, and throws OverBudget when a
 * mod's own limit or the limit for all mods would be passed. Counts are held twice, in the mod's
 * ModShare and in the totals here, and the two must move together or leaveOut would give back the
 * wrong amount. A load runs from beginLoad to endLoad; in between, a folder gets its share, its
 * files are charged to it, and leaveOut undoes the charges if it fails.
 */
#include "extras/modBudget.hpp"

#include <fmt/core.h>

#include <algorithm>

#include "platform/graphics.hpp"

namespace k7 {
namespace {

// Rounds to whole units of 1 << 20 bytes: 4096 * 4096 pixels of 4 bytes are 67108864 bytes, shown
// as "64 MB".
std::string megabytes(double bytes) {
    return fmt::format("{:.0f} MB", bytes / (1 << 20));
}

std::string instructions(double count) {
    return fmt::format("{:g}M instructions", count / 1e6);
}

/// Which of the two budgets a mod went over: its own when it had no more room than all mods had left.
OverBudget over(bool isOwn, std::string_view what, double own, double all) {
    return OverBudget(isOwn ? fmt::format("its {} would take more than {}", what, megabytes(own))
                            : fmt::format("all mods' {} would take more than {}", what, megabytes(all)));
}

/// A script may catch the error, so the mod remembers it.
OverBudget refused(ModShare& mod, OverBudget error) {
    mod.refusal = error.what();
    return error;
}

}  // namespace

void ModBudget::beginLoad() {
    earlier_ = std::move(pictures_);
    // A map that was moved from may still hold something, so it is emptied explicitly. The pixel
    // total restarts with it, and an earlier picture counts again only once it is named.
    pictures_.clear();
    pixels_ = 0;
    enemies_ = 0;
    loadInstructions_ = loadSeconds_ = 0;
}

void ModBudget::endLoad() {
    earlier_.clear();
}

std::shared_ptr<ModShare> ModBudget::share(std::string folder) {
    return std::make_shared<ModShare>(ModShare{
        .folder = std::move(folder), .scripts = std::make_shared<MemoryPool>(modLimits::scriptBytes, scripts)});
}

// A mod's set holds a path once, so each of its pictures loses one user here. A picture that two
// mods named goes from 2 users to 1 and stays, with its pixels still counted. Instructions and
// seconds already spent are not given back.
void ModBudget::leaveOut(const ModShare& mod) {
    enemies_ -= mod.enemies;
    for (const std::string& path : mod.pictures) {
        const auto found = pictures_.find(path);
        if (found == pictures_.end() || --found->second.users > 0) continue;
        pixels_ -= found->second.image.w() * found->second.image.h();
        pictures_.erase(found);
    }
    // Its sounds stay in the game's sound table, which keeps them until the game ends.
}

// Both limits are tested before either count moves, so a throw leaves the counts as they were. A
// mod's 33rd enemy is the first refused.
void ModBudget::countEnemy(ModShare& mod) {
    if (mod.enemies >= modLimits::enemies) {
        throw OverBudget(fmt::format("it has more than {} enemies", modLimits::enemies));
    }
    if (enemies_ >= modLimits::allEnemies) {
        throw OverBudget(fmt::format("all mods would have more than {} enemies", modLimits::allEnemies));
    }
    ++mod.enemies;
    ++enemies_;
}

Image ModBudget::picture(ModShare& mod, Graphics& graphics, const std::string& path) {
    constexpr double bytesPerPixel = 4;
    // Only tests whether the pixels would fit; take does the counting, once there is an image.
    const auto book = [&](double pixels) {
        const bool isNewToMod = !mod.pictures.contains(path), isNew = !pictures_.contains(path);
        // A picture is charged to the mod only if new to it, and to the total only if new to all.
        // Two mods with a different 4096 by 4096 picture each fill the total, so a third mod's new
        // picture is refused in the name of all mods.
        const double modPixels = mod.pixels + (isNewToMod ? pixels : 0), allPixels = pixels_ + (isNew ? pixels : 0);
        if (modPixels > modLimits::pixels || allPixels > modLimits::allPixels) {
            throw refused(mod, over(modPixels > modLimits::pixels, "pictures", modLimits::pixels * bytesPerPixel,
                                    modLimits::allPixels * bytesPerPixel));
        }
    };
    const auto take = [&](const Image& image) {
        const double pixels = image.w() * image.h();
        Picture& picture = pictures_[path];
        if (!picture.image) {
            picture.image = image;
            pixels_ += pixels;
        }
        // Several enemies of one mod may name the same picture, yet it adds its pixels and one
        // user just once, as leaveOut expects.
        if (mod.pictures.insert(path).second) {
            mod.pixels += pixels;
            ++picture.users;
        }
        return image;
    };

    if (const auto known = pictures_.find(path); known != pictures_.end()) {
        book(known->second.image.w() * known->second.image.h());
        return take(known->second.image);
    }
    // A picture from the last load is taken over without decoding it again, but it must fit this
    // load's budget like a new one.
    if (const auto earlier = earlier_.find(path); earlier != earlier_.end()) {
        book(earlier->second.image.w() * earlier->second.image.h());
        return take(earlier->second.image);
    }
    return take(graphics.loadImageFile(path, [&](double w, double h) { book(w * h); }));
}

Sound ModBudget::sound(ModShare& mod, Mixer& mixer, const std::string& path) {
    constexpr double bytesPerFrame = 2;
    // The huge number means no limit: a sound that the mod has already paid for costs it nothing
    // more.
    const double modRoom = mod.sounds.contains(path) ? 1e300 : modLimits::soundFrames - mod.soundFrames;
    const double allRoom = modLimits::allSoundFrames - soundFrames_;
    // A sound that is refused is told of in the console by itself, and the mod goes on without it.
    const auto refuse = [&] {
        return over(modRoom <= allRoom, "sounds", modLimits::soundFrames * bytesPerFrame,
                    modLimits::allSoundFrames * bytesPerFrame);
    };

    Sound sound;
    if (const auto known = sounds_.find(path); known != sounds_.end()) {
        sound = known->second;
        // The total already includes a known sound, so only the mod's own room matters here.
        if (static_cast<double>(sound.frames()) > modRoom) throw refuse();
    } else {
        try {
            // The tighter room bounds the loading. With 8000000 of its 8388608 frames used, a mod
            // has 388608 left, even if all mods together have more.
            sound = mixer.loadSoundFile(path, std::min(modRoom, allRoom));
        } catch (const SoundTooLong&) {
            throw refuse();
        }
        sounds_[path] = sound;
        soundFrames_ += static_cast<double>(sound.frames());
    }
    if (mod.sounds.insert(path).second) mod.soundFrames += static_cast<double>(sound.frames());
    return sound;
}

// The result is above zero, since an exhausted budget throws instead. If all mods have spent 61 of
// their 64 million, a fresh mod gets 3 million rather than its own 10.
double ModBudget::loadLeft(const ModShare& mod) const {
    const double all = modLimits::allLoadInstructions - loadInstructions_,
                 own = modLimits::loadInstructions - mod.loadInstructions;
    if (all <= 0) {
        throw OverBudget(
            fmt::format("all mods' loads would take over {}", instructions(modLimits::allLoadInstructions)));
    }
    if (own <= 0) {
        throw OverBudget(fmt::format("its load would take over {}", instructions(modLimits::loadInstructions)));
    }
    return std::min(all, own);
}

double ModBudget::loadSecondsLeft() const {
    return allLoadFarSeconds - loadSeconds_;
}

void ModBudget::bookLoad(ModShare& mod, double instructions, double seconds, bool hasMetFarGuard) {
    // The work is counted before anything can throw, so a mod that is then left out has still used
    // up part of what all mods share.
    mod.loadInstructions += instructions;
    loadInstructions_ += instructions;
    loadSeconds_ += seconds;
    if (hasMetFarGuard) {
        throw OverBudget(loadSecondsLeft() <= 0
                             ? fmt::format("all mods' scripts ran for more than {} s", allLoadFarSeconds)
                             : fmt::format("its scripts ran for more than {} s", farSeconds));
    }
    // Called for its throw alone: a mod that has spent exactly its last instruction is left out
    // too.
    loadLeft(mod);
}

void ModBudget::checkScripts(const ModShare& mod, int modRefusals, int allRefusals) const {
    constexpr auto own = static_cast<double>(modLimits::scriptBytes),
                   all = static_cast<double>(modLimits::allScriptBytes);
    // The caller noted both counts before the script ran, so only a rise since then is blamed on
    // it.
    if (mod.scripts->refusals() > modRefusals) throw over(true, "scripts", own, all);
    if (scripts->refusals() > allRefusals) throw over(false, "scripts", own, all);
}

void ModBudget::newFrame() {
    // Unused work carries over up to the cap: from nothing, 60 frames of 250000 fill the 15
    // million.
    saved_ = std::min(saved_ + modLimits::frameInstructions, modLimits::savedInstructions);
}

}  // namespace k7
