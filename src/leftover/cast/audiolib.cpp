/*
 * Loads the arcade game's sounds and songs through the mixer, all of them while `Audiolib` is
 * being made, so that playing one later needs no file name.
 */
#include "leftover/cast/audiolib.hpp"

#include <fmt/core.h>

namespace k7::arcade {
namespace {

constexpr double effectVolume = 0.65, songVolume = 0.1;

// A song's volume is set once, here, whereas an effect gets its volume anew at each `play`.
Music song(Mixer& mixer, std::string_view name) {
    Music music = mixer.newMusic(fmt::format("assets/ost/music/{}.ogg", name));
    music.setVolume(songVolume);
    return music;
}

}  // namespace

// Keeps a reference to the mixer for `play`, so the mixer must outlive every effect.
Effect::Effect(Mixer& mixer, std::string_view name)
    : mixer_(mixer), sound_(mixer.newSound(fmt::format("assets/ost/sounds/{}.ogg", name))) {}

void Effect::play() const {
    mixer_.play(sound_, {.volume = effectVolume});
}

Audiolib::Audiolib(Mixer& mixer)
    : up_sound(mixer, "plick"),
      down_sound(mixer, "plick2"),
      left_sound(mixer, "po"),
      right_sound(mixer, "po2"),
      return_sound(mixer, "ok"),
      damage_sound(mixer, "damage"),
      gameover_sound(mixer, "gameover"),
      clear_sound(mixer, "levelup"),
      bossdamage_sound(mixer, "kick"),
      newitem(mixer, "item"),
      coin1(mixer, "coins"),
      block1(mixer, "perc"),
      block2(mixer, "pop"),
      stone1(mixer, "fastswing"),
      stone2(mixer, "swing"),
      tlv_speech(mixer, "alien"),
      fountain(song(mixer, "butterflies")),
      ost1(song(mixer, "kart")),
      ost2(song(mixer, "reactor")),
      ost3_vinyl(song(mixer, "latte")),
      ost_black(song(mixer, "stealth")) {}

}  // namespace k7::arcade
