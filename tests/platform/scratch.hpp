#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/platform.hpp"

namespace k7 {

/// A folder that lasts as long as one test.
class Scratch {
public:
    Scratch() {
        if (!mkdtemp(path.data())) throw std::runtime_error("cannot make " + path);
    }
    Scratch(const Scratch&) = delete;
    ~Scratch() { std::filesystem::remove_all(path); }

    std::string write(const std::string& name, const std::string& content) const {
        std::ofstream(path + "/" + name, std::ios::binary) << content;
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

    std::string path = std::filesystem::temp_directory_path() / "kavrel7-XXXXXX";
};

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

}  // namespace k7
