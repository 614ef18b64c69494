#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "frame/modules.hpp"
#include "platform/mixer.hpp"
#include "services/audioNames.hpp"

namespace k7 {

/// Music and sounds. Volumes follow the screen's fade.
class Audio : public Module {
public:
    explicit Audio(Modules& modules);

    /// Sets the volumes, and starts the next song when a battle has none.
    void update();

    /// Plays a random song.
    void init();
    /// Stops all music and plays the song, which goes on the now-playing card.
    void playSongById(TrackName song);
    /// Other tracks keep playing.
    void playMusic(TrackName name, bool loop = false);
    void playAmbient(TrackName name) { playMusic(name, true); }
    void stopAll();
    /// The track started last, while it plays.
    std::optional<TrackName> playing() const;
    const Music& track(TrackName name) const { return music_[name]; }
    bool isMusicMuted() const { return mute_music || sceneMute; }

    /// A given volume is used as it is; otherwise the sound follows the fade.
    void playSound(SoundName name, std::optional<double> volume = {});
    void playSoundPan(SoundName name, double volume, double pan);
    void playSoundPitch(SoundName name, double pitch);
    void playSoundRandom(SoundName first, SoundName second);
    /// The n-th of the game's sounds, from 1; nothing for any other number.
    void playSoundById(double n);
    /// One of the game's or a mod's sounds; nothing for an unknown name, and then false.
    bool playSoundByName(std::string_view name);
    /// The first call with a key loads the sound and says so in the console; later calls play it. `load` throws when
    /// it cannot, with the reason.
    void playModSound(const std::string& key, const std::function<Sound()>& load);

    /// The player's own switches.
    bool mute_music = false, mute_sounds = false;
    /// Set by a scene that wants silence under it.
    bool sceneMute = false;

private:
    void play(const Sound& sound, const Playback& how);

    ByName<TrackName, Music> music_;
    ByName<SoundName, Sound> sounds_;
    std::map<std::string, Sound, std::less<>> modSounds_;
    std::optional<TrackName> source_;
    double soundVolume_ = 0;
};

}  // namespace k7
