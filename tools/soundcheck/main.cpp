// Plays on the sound card in real time what a boss special can ask for: a track, and then 64 sounds started in one
// frame, three times over. It tells how long the card's thread took to mix a buffer, and fails when that came near
// the buffer's own length, since the card then plays silence until the mix catches up.
// Usage: kavrel7-soundcheck ASSETS_FOLDER
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/mixer.hpp"

namespace {

/// The mix may take this part of a buffer's length at most. Under a normal load it takes far less than a tenth.
constexpr double mostWork = 0.5;

}  // namespace

int main(int argc, char** argv) {
    using namespace k7;
    using Clock = std::chrono::steady_clock;
    if (argc != 2) {
        std::fputs("usage: kavrel7-soundcheck ASSETS_FOLDER\n", stderr);
        return 2;
    }
    const std::filesystem::path assets = argv[1];
    try {
        Mixer mixer(SoundOutput::device, assets.string());
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(assets / "ost/sounds")) {
            if (entry.path().extension() == ".ogg") files.push_back(entry.path().filename());
        }
        std::sort(files.begin(), files.end());
        files.resize(std::min<std::size_t>(files.size(), 64));
        std::vector<Sound> sounds;
        for (const auto& file : files) sounds.push_back(mixer.newSound("ost/sounds/" + file.string()));
        mixer.loadSounds();

        Music track = mixer.newMusic("ost/music/crossing.ogg");
        track.setLooping(true);
        track.setVolume(0.1);
        track.play();
        // A sound server may take a while before it asks for more than the first buffer.
        for (int wait = 0; wait < 1000 && mixer.mixTimes().buffers < 10; ++wait) {
            mixer.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        const Clock::time_point start = Clock::now();
        const auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
        int bursts = 0;
        while (seconds() < 7) {
            if (bursts < 3 && seconds() > 1 + 2 * bursts) {
                for (const Sound& sound : sounds) mixer.play(sound, {.volume = 0.65});
                ++bursts;
            }
            mixer.update();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        track.stop();

        const MixTimes times = mixer.mixTimes();
        std::printf("%d buffers of %.1f ms: the longest took %.1f ms, of which the mix worked %.1f ms\n", times.buffers,
                    times.bufferSeconds * 1e3, times.longestSeconds * 1e3, times.longestWorkSeconds * 1e3);
        if (times.buffers < 100) {
            std::fputs("the sound card hardly asked for the mix\n", stderr);
            return 1;
        }
        if (times.longestWorkSeconds > mostWork * times.bufferSeconds) {
            std::fputs("the mix of one buffer took too long: the card must have played silence\n", stderr);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
