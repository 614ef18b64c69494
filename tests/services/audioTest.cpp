/*
 * Checks which volume reaches the mixer and the music tracks under fades, mutes and death. Sounds
 * are observed through the mixer's onPlay hook, while music is judged by the volume of its track
 * after an update or a step.
 */
#include "services/audio.hpp"

#include "battle/player/player.hpp"
#include "frame/cards.hpp"
#include "frame/game.hpp"
#include "support/harness.hpp"

namespace k7 {

TEST(Audio, VolumesFollowTheFadeUnlessOneIsGiven) {
    Harness h;
    std::vector<double> volumes;
    h.platform.mixer.onPlay = [&](std::string_view, const Playback& how) { volumes.push_back(how.volume); };

    h.m.game.alphaGame = 0.5;
    h.m.audio.update();
    h.m.audio.playSound("perc");
    h.m.audio.playSound("perc", 0.2);
    h.m.audio.mute_sounds = true;
    h.m.audio.playSound("perc", 0.2);

    // The first sound follows the half-finished fade and the second keeps its given 0.2. The third
    // is muted and never reaches the mixer, so two entries remain.
    EXPECT_THAT(volumes, testing::ElementsAre(0.325, 0.2));
    EXPECT_DOUBLE_EQ(h.m.audio.track("tail").volume(), 0.05);
}

TEST(Audio, ABattleAlwaysHasASongButNotForTheDead) {
    Harness h;
    h.startRun();
    h.wait(8);
    // With the music stopped by hand, one step must start a song and announce it on its card.
    h.m.audio.stopAll();
    h.step();

    const auto song = h.m.audio.playing();
    ASSERT_TRUE(song);
    EXPECT_EQ(h.m.cards.musicFact.desc, song->view());
    EXPECT_TRUE(h.m.cards.musicFact.isTweening);
    EXPECT_GT(h.m.audio.track(*song).volume(), 0);

    h.m.player.health = 0;
    h.step();
    EXPECT_EQ(h.m.audio.track(*song).volume(), 0);
}

TEST(Audio, TheMusicSwitchKeepsItsMeaningDuringASilentScene) {
    Harness h;
    h.show("settings");
    const auto isHeard = [&] {
        h.step();
        return h.m.audio.track("tail").volume() > 0;
    };
    constexpr Vec2 musicSwitch{860, 190};

    h.m.audio.sceneMute = true;
    EXPECT_FALSE(isHeard());
    // The click is inaudible during the silent scene but still turns the music off, so lifting the
    // scene's mute brings nothing back until the second click.
    h.click(musicSwitch);
    h.m.audio.sceneMute = false;
    EXPECT_FALSE(isHeard());
    h.click(musicSwitch);
    EXPECT_TRUE(isHeard());
}

}  // namespace k7
