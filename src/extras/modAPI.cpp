/*
 * Carries out what a mod's script asks of the game, and meters the script's own work. offer binds
 * the operations into the sandbox; the script then calls them with arguments that are clamped,
 * shortened or replaced before they reach hints, sounds and drones. Calls back into the script go
 * through run, which charges the outermost call to both the special's share and the budget common
 * to mods. attack renews the special's share, and a stream started by createBullet keeps drawing
 * on it over later frames.
 */
#include "extras/modAPI.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "battle/enemy/enemy.hpp"
#include "extras/console.hpp"
#include "extras/modloader.hpp"
#include "frame/game.hpp"
#include "platform/platform.hpp"
#include "platform/random.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"
#include "services/hint.hpp"
#include "services/message.hpp"

namespace k7 {
namespace {

// What a script makes in the game lies outside the sandbox's memory, and has limits of its own.
constexpr int maxBullets = 50, maxStreams = 8;
constexpr std::size_t maxHints = 64, maxTextBytes = 256;
constexpr double maxHintFrames = 3600;

std::string shortText(const Sandbox::Call& call, int index) {
    return std::string(utf8Fit(call.text(index), maxTextBytes));
}

// Clamped while still a double, because converting one too large for int is undefined: 1e12 gives
// 3600 and -5 gives 0.
int hintFrames(const Sandbox::Call& call, int index) {
    return static_cast<int>(std::clamp(call.number(index), 0.0, maxHintFrames));
}

// An empty result means the script gave no coordinate, which differs from giving 0.
std::optional<double> coordinate(const Sandbox::Call& call, int index) {
    if (!call.has(index)) return {};
    return std::clamp(call.number(index), -1e6, 1e6);
}

}  // namespace

Color ModAPI::colorOf(const Call& call, int index) {
    if (!call.has(index)) return palette::cream;
    // Anything but a number becomes 0, which fails the range test below and so gets the note. A
    // missing argument is no mistake and gets none. Palette numbers count from 1, and 2.5 is
    // refused by the floor test.
    const double number = call.isNumber(index) ? call.number(index) : 0;
    if (number == std::floor(number) && number >= 1 && number <= std::ssize(game_palette)) {
        return paletteColor(static_cast<int>(number));
    }
    note(fmt::format("colour {} is no number from 1 to {}, so it is 4", utf8Fit(call.describe(index), 16),
                     std::ssize(game_palette)));
    return palette::cream;
}

ModAPI::ModAPI(Modules& modules, std::string name, std::shared_ptr<ModShare> share)
    : Module(modules), name_(std::move(name)), share_(std::move(share)), files_(m.platform) {}

std::shared_ptr<ModAPI> ModAPI::offer(Sandbox& sandbox, Modules& modules, std::string name,
                                      std::shared_ptr<ModShare> share) {
    const auto api = std::make_shared<ModAPI>(modules, std::move(name), std::move(share));
    // Each bound operation holds its own copy of the shared pointer, and this is how the sandbox
    // keeps the API alive. Ownership by shared_ptr is also what shared_from_this in createBullet
    // needs.
    const auto bind = [&](void (ModAPI::*operation)(Call&)) { return std::bind_front(operation, api); };
    sandbox.define("print", bind(&ModAPI::print));
    sandbox.define("loadImage", bind(&ModAPI::loadImage));
    sandbox.defineModule("modAPI", {{"createHint", bind(&ModAPI::createHint)},
                                    {"showTechDialog", bind(&ModAPI::showTechDialog)},
                                    {"createImageHint", bind(&ModAPI::createImageHint)},
                                    {"playSound", bind(&ModAPI::playSound)},
                                    {"playModSound", bind(&ModAPI::playModSound)},
                                    {"createBullet", bind(&ModAPI::createBullet)}});
    return api;
}

namespace {

/// Keeps count of the script's calls that stand inside each other.
struct Inside {
    // Counts down in the destructor, so the depth is right again after an early return or an
    // exception. A copy would count down twice, hence the deleted constructor.
    explicit Inside(int& depth) : depth_(++depth) {}
    Inside(const Inside&) = delete;
    ~Inside() { --depth_; }

private:
    int& depth_;
};

}  // namespace

Sandbox::Function::Outcome ModAPI::load(const Sandbox::Function& chunk) {
    const Inside inside(depth_);
    // So large a number sets no limit of its own here. As the depth is raised, functions called
    // back while the script loads take the nested path in run and are not charged to a special.
    return chunk.call(1e300);
}

// Lifts a stop from the previous special, but leaves isCut_ as it is, so a mod cut off for running
// too long stays silent.
void ModAPI::attack(const Sandbox::Function& action) {
    specialLeft_ = modLimits::specialInstructions;
    isStopped_ = false;
    run(action);
}

bool ModAPI::run(const Sandbox::Function& function) {
    if (!function) return true;
    if (depth_ > 0) {
        // The outer call keeps the count, and tells of running out of it.
        const auto outcome = function.call(1e300);
        return !outcome.isOutOfTime && report(outcome.error);
    }
    if (isStopped_ || isCut_) return false;

    ModBudget& budget = m.modloader.budget;
    // The smaller remainder is the share, and one call gets at most callInstructions of it. With 5
    // left for the special and 3 in the budget, the share is 3.
    const double share = std::min(specialLeft_, budget.workLeft()),
                 given = std::min(share, modLimits::callInstructions);
    // Decided before the call, since both remainders shrink afterwards and the message must name
    // the limit that applied.
    const bool isSpecialsShare = specialLeft_ <= budget.workLeft();
    const std::string_view overWhy =
        isSpecialsShare ? "it did more than its share of one special" : "mods have had their share for now";
    if (share <= 0) {
        stop(overWhy);
        return false;
    }
    const Inside inside(depth_);
    const auto outcome = function.call(given);
    // Charged before the outcome is looked at, so a failed call costs as much as one that
    // succeeds.
    specialLeft_ -= outcome.instructions;
    budget.spend(outcome.instructions);
    if (outcome.isOutOfTime) {
        isCut_ = true;
        report("is stopped until mods are read again", fmt::format("it ran for more than {} s", budget.farSeconds));
        return false;
    }
    // Stopped by its count when that was its share, rather than the most that one call may do.
    if (outcome.error && outcome.instructions >= share) {
        stop(overWhy);
        return false;
    }
    return report(outcome.error);
}

bool ModAPI::report(const std::optional<std::string>& error) {
    if (!error) return true;
    const std::string line = fmt::format("[{}] script error: {}", name_, *error);
    m.platform.print(line);
    m.console.pool(line);
    return false;
}

void ModAPI::stop(std::string_view why) {
    isStopped_ = true;
    report("is stopped for this special", why);
}

void ModAPI::note(const std::string& what) {
    // The whole text is the key, so the same complaint about another value is still printed once.
    if (!noted_.insert(what).second) return;
    const std::string line = fmt::format("[{}] {}", name_, what);
    m.platform.print(line);
    m.console.pool(line);
}

void ModAPI::report(std::string_view what, std::string_view why) {
    const std::string line = fmt::format("[{}] {}: {}", name_, what, why);
    m.platform.print(line);
    m.console.pool(line);
}

void ModAPI::print(Call& call) {
    std::string line;
    // Length is tested before each argument is added, so a line may pass 1024 bytes by one tab and
    // one shortened argument, up to 1280.
    for (int index = 1; index <= call.count() && line.size() < 4 * maxTextBytes; ++index) {
        if (index > 1) line += '\t';
        line += utf8Fit(call.describe(index), maxTextBytes);
    }
    m.platform.print(line);
}

void ModAPI::loadImage(Call& call) {
    const std::string real = files_.picture(call.text(1));
    if (!images_.contains(real)) {
        // Keyed by real path, so two spellings of one file share an image. The right side is
        // evaluated first: if loading throws, no empty entry is left and a later call tries again.
        // Entries must not be erased while the script lives, because its handles point at them.
        images_[real] = ModFiles::withPath(call.text(1), real, [&](const std::string& file) {
            return m.modloader.budget.picture(*share_, m.graphics, file);
        });
    }
    call.give(images_[real]);
}

bool ModAPI::hasRoomForHint() const {
    return m.hint.allHints.size() + m.hint.allImageHints.size() < maxHints;
}

void ModAPI::createHint(Call& call) {
    const std::string text = shortText(call, 1);
    const int frames = hintFrames(call, 2);
    const HintStyle style{.x = coordinate(call, 4), .y = coordinate(call, 5), .color = colorOf(call, 3)};
    // Arguments are read before the room is checked, so a wrong colour is noted even when the hint
    // is dropped. The limit covers text and image hints together.
    if (hasRoomForHint()) m.hint.createHint(text, frames, style);
}

void ModAPI::showTechDialog(Call& call) {
    m.message.init(shortText(call, 1));
}

void ModAPI::createImageHint(Call& call) {
    const std::string text = shortText(call, 1);
    const Image texture = call.image(2);
    const int frames = hintFrames(call, 3);
    if (hasRoomForHint()) m.hint.createImageHint(text, texture, frames);
}

void ModAPI::playSound(Call& call) {
    const std::string name = shortText(call, 1);
    if (!m.audio.playSoundByName(name)) note(fmt::format("playSound: there is no sound {}", utf8Fit(name, 32)));
}

void ModAPI::playModSound(Call& call) {
    const std::string key = shortText(call, 1);
    const auto real = files_.find(call.text(2));
    m.audio.playModSound(key, [&] {
        // Thrown inside the loader, so a missing file matters only when playModSound asks for the
        // sound to be loaded.
        if (!real) throw PlatformError(files_.whyNot(call.text(2)));
        return ModFiles::withPath(call.text(2), *real, [&](const std::string& file) {
            return m.modloader.budget.sound(*share_, m.platform.mixer, file);
        });
    });
}

void ModAPI::createBullet(Call& call) {
    const Image texture = call.has(1) ? call.image(1) : m.enemy.res["no texture"];
    const bool isStream = call.has(2);
    const Sandbox::Function beginFunc = call.optionalFunction(3);
    Stream stream{.texture = texture,
                  .count = isStream ? static_cast<int>(std::clamp<double>(call.number(2), 0, maxBullets)) : 0,
                  .everyFunc = call.optionalFunction(4),
                  .endFunc = call.optionalFunction(5),
                  .owner = shared_from_this(),
                  .ticket = streamTicket_};
    // The new stream already holds a ticket, and the member holds one more. With 8 running the
    // count is 10, and 9 exceeds the limit; with 7 running it passes. Checking here leaves the
    // drones untouched when the call is refused.
    if (streamTicket_.use_count() - 1 > maxStreams) throw std::runtime_error("too many streams run at once");

    // Cleared before beginFunc, so that this call does not wipe what beginFunc creates. A failing
    // beginFunc does not hold back the bullets.
    m.enemy.clearDrones();
    run(beginFunc);
    if (isStream) {
        m.game.modEnemyTimer.script(pour(std::move(stream)));
    } else {
        fire(texture);
    }
}

void ModAPI::fire(const Image& texture) {
    m.enemy.createDrone(texture, 900, m.random(300, 400));
}

// The stream is taken by value because the coroutine outlives createBullet's locals. Its owner
// pointer keeps this object alive across the waits, as the coroutine itself stores just a bare
// `this`.
Script ModAPI::pour(Stream stream) {
    for (int fired = 0; fired < stream.count; ++fired) {
        fire(stream.texture);
        // One report is enough.
        if (!run(stream.everyFunc)) stream.everyFunc = {};
        co_await wait(0.1);
    }
    co_await wait(1);
    m.enemy.clearDrones();
    run(stream.endFunc);
    // Comes last, after endFunc has run, since this script was handed to that same timer.
    m.game.modEnemyTimer.destroy();
}

}  // namespace k7
