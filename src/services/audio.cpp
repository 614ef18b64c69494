/*
 * Plays music and sounds through the platform's mixer, by name. The update sets the volume of the
 * music directly, but for sounds it only stores a level, which later plays read. Every sound
 * passes through one private method that checks the mute switch, while muted music runs on at
 * volume 0. The track started last is remembered, and its end is what makes a battle pick another
 * song.
 */
#include "services/audio.hpp"

#include <fmt/core.h>

#include <cmath>

#include "battle/player/player.hpp"
#include "extras/console.hpp"
#include "frame/cards.hpp"
#include "frame/game.hpp"
#include "platform/error.hpp"
#include "platform/platform.hpp"
#include "platform/random.hpp"

namespace k7 {
namespace {

// Most names are also the file's name; "poison" reads alien.ogg, and "ooze" is the one mp3.
std::string soundFile(SoundName name) {
    if (name == "ooze") return "assets/ost/sounds/ooze.mp3";
    return fmt::format("assets/ost/sounds/{}.ogg", name == "poison" ? "alien" : name.view());
}

}  // namespace

Audio::Audio(Modules& modules)
    : Module(modules),
      music_([&](TrackName name) {
          return m.platform.mixer.newMusic(fmt::format("assets/ost/music/{}.ogg", name.view()));
      }),
      sounds_([&](SoundName name) { return m.platform.mixer.newSound(soundFile(name)); }) {}

void Audio::update() {
    const bool isBattle = m.game.gamestate == "gamefield";
    const bool isSilent = isMusicMuted() || (isBattle && !m.player.isAlive());
    // Tracks can overlap, so all of them get the volume: with the fade at 0.5 it is 0.05.
    for (const TrackName name : TrackName::all()) music_[name].setVolume(isSilent ? 0 : 0.1 * m.game.alphaGame);

    // Needs a track to have been started before. A muted song still counts as playing, so muting
    // does not skip to the next one.
    if (isBattle && source_ && !playing()) {
        init();
        m.cards.showMusicFact();
        m.platform.print("next song...");
    }
    soundVolume_ = 0.65 * m.game.alphaGame;
}

void Audio::init() {
    // Only the first songCount tracks can be drawn; a draw of 1 gives index 0, "tail".
    playSongById(TrackName::at(m.random.integer(1, songCount) - 1));
}

void Audio::playSongById(TrackName song) {
    // playMusic leaves other tracks running, so they are stopped first.
    stopAll();
    m.cards.initMusicFact(std::string(song->artist), song.str());
    playMusic(song);
}

void Audio::playMusic(TrackName name, bool loop) {
    music_[name].setLooping(loop);
    music_[name].play();
    source_ = name;
}

// The last track stays remembered, so during a battle the next update starts a new song.
void Audio::stopAll() {
    for (const TrackName name : TrackName::all()) music_[name].stop();
}

std::optional<TrackName> Audio::playing() const {
    return source_ && music_[*source_].isPlaying() ? source_ : std::nullopt;
}

void Audio::play(const Sound& sound, const Playback& how) {
    if (!mute_sounds) m.platform.mixer.play(sound, how);
}

void Audio::playSound(SoundName name, std::optional<double> volume) {
    play(sounds_[name], {.volume = volume.value_or(soundVolume_)});
}

void Audio::playSoundPan(SoundName name, double volume, double pan) {
    play(sounds_[name], {.volume = volume, .pan = pan});
}

void Audio::playSoundPitch(SoundName name, double pitch) {
    play(sounds_[name], {.volume = soundVolume_, .pitch = pitch});
}

void Audio::playSoundRandom(SoundName first, SoundName second) {
    playSound(m.random(1, 2) == 1 ? first : second);
}

void Audio::playSoundById(double n) {
    // The range is checked before the cast, which is undefined for a double that does not fit an
    // int. 1 plays "spell"; 0, 2.5 and NaN play nothing.
    if (n >= 1 && n <= SoundName::count && n == std::floor(n)) playSound(SoundName::at(static_cast<int>(n) - 1));
}

bool Audio::playSoundByName(std::string_view name) {
    if (const auto own = SoundName::find(name)) {
        playSound(*own);
    } else if (const auto found = modSounds_.find(name); found != modSounds_.end()) {
        // One that could not be loaded has been told of.
        if (found->second) play(found->second, {.volume = soundVolume_});
    } else {
        return false;
    }
    // True means that the name is known, even if muting or a failed load kept it silent.
    return true;
}

void Audio::playModSound(const std::string& key, const std::function<Sound()>& load) {
    constexpr std::size_t maxModSounds = 64;
    // A key that is one of the game's own names plays that sound, and `load` is never called.
    if (SoundName::find(key) || modSounds_.contains(key)) return static_cast<void>(playSoundByName(key));
    // Failed entries count towards the limit too.
    if (modSounds_.size() >= maxModSounds) return;

    // A file that fails keeps its empty entry, so that it is reported once and not at every use.
    Sound& sound = modSounds_[key];
    try {
        sound = load();
        m.console.pool(fmt::format("[modsound] {} is loaded", key), palette::terracotta);
    } catch (const std::exception& error) {
        // Running out of memory too is the mod's trouble, and not the game's.
        m.console.pool(fmt::format("[modsound] {} is not loaded: {}", key, error.what()), palette::terracotta);
    }
}

}  // namespace k7
