#pragma once

#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/detail/paths.hpp"
#include "platform/platform.hpp"

namespace k7 {

/// A folder that lasts as long as one test.
class Scratch {
public:
    Scratch() {
        std::random_device random;
        for (int tries = 0; !std::filesystem::create_directory(path = folder(random())); ++tries) {
            if (tries == 100) throw std::runtime_error("cannot make " + path);
        }
    }
    Scratch(const Scratch&) = delete;
    ~Scratch() { std::filesystem::remove_all(path); }

    std::string write(const std::string& name, const std::string& content) const {
        std::ofstream(toPath(path + "/" + name), std::ios::binary) << content;
        return path + "/" + name;
    }

    /// An offscreen, silent platform that keeps its saves here.
    PlatformConfig config(const std::string& assetRoot, int width, int height) const {
        return {.window = {.width = width, .height = height, .offscreen = true},
                .canvas = {1.0 * width, 1.0 * height},
                .assetRoot = assetRoot,
                .saveFolder = path,
                .sound = SoundOutput::silent};
    }

    std::string path;

private:
    /// With forward slashes, as the game's own paths have them on every system.
    static std::string folder(unsigned number) {
        return fromPath(std::filesystem::temp_directory_path() / ("kavrel7-" + std::to_string(number)));
    }
};

/// A mono WAV file of these samples at 44100 Hz, the mix's rate, with a chunk of so many bytes before them that playing
/// does not need.
inline std::string wav(const std::vector<short>& samples, int padding = 0) {
    const auto bytes = [](std::initializer_list<int> values, int width) {
        std::string text;
        for (const int value : values) {
            for (int i = 0; i < width; ++i) text += static_cast<char>(value >> 8 * i);
        }
        return text;
    };
    const auto size = static_cast<int>(2 * samples.size());
    const std::string junk = padding > 0 ? "JUNK" + bytes({padding}, 4) + std::string(padding, '\0') : "";
    std::string file = "RIFF" + bytes({36 + static_cast<int>(junk.size()) + size}, 4) + "WAVEfmt " + bytes({16}, 4) +
                       bytes({1, 1}, 2) + bytes({44100, 2 * 44100}, 4) + bytes({2, 16}, 2) + junk + "data" +
                       bytes({size}, 4);
    for (const short sample : samples) file += bytes({sample}, 2);
    return file;
}

#ifndef _WIN32

/// While this lives no file of this process grows past `bytes`, as on a disk that is full.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &saved_);
        const rlimit limit{bytes, saved_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};
#endif

}  // namespace k7
