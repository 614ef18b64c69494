#pragma once

#include <string_view>

#include "platform/mixer.hpp"

namespace k7::arcade {

class Effect {
public:
    Effect(Mixer& mixer, std::string_view name);
    void play() const;

private:
    Mixer& mixer_;
    Sound sound_;
};

/// The arcade game borrows all its sounds and songs from the main game.
struct Audiolib {
    explicit Audiolib(Mixer& mixer);

    Effect up_sound, down_sound, left_sound, right_sound, return_sound;
    Effect damage_sound, gameover_sound, clear_sound, bossdamage_sound;
    Effect newitem, coin1, block1, block2, stone1, stone2, tlv_speech;
    Music fountain, ost1, ost2, ost3_vinyl, ost_black;
};

}  // namespace k7::arcade
