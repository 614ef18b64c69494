#ifdef _WIN32
#define ENABLE_SNDFILE_WINDOWS_PROTOTYPES 1
#endif
#include "platform/detail/soundFile.hpp"

#include <SDL_loadso.h>
#include <fmt/core.h>

#include <algorithm>
#include <filesystem>

#include "platform/detail/paths.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/mixer.hpp"

namespace k7 {

SoundFile::SoundFile(const std::string& path) {
    requirePresent(path);
#ifdef _WIN32
    // The library is a DLL beside the game, loaded when it is first used: without it the game would end unexplained.
    static const bool isBeside = SDL_LoadObject("libsndfile-1.dll") != nullptr;
    if (!isBeside) refuse(path, "libsndfile-1.dll is missing beside the game; unpack the whole zip");
    // A narrow name would be read in the ANSI code page there.
    file_.reset(sf_wchar_open(toPath(path).c_str(), SFM_READ, &info_));
#else
    file_.reset(sf_open(path.c_str(), SFM_READ, &info_));
#endif
    if (!file_) refuse(path, "it is damaged, or not a sound");
    if (channels() < 1 || channels() > 2) refuse(path, "it is neither mono nor stereo");
    if (rate() < 1000 || rate() > 192000) refuse(path, "its sample rate is absurd");
}

void SoundFile::requirePresent(const std::string& path) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(toPath(path), ignored)) refuse(path, "there is no such file");
}

void SoundFile::refuse(const std::string& path, std::string_view reason) {
    throw PlatformError(fmt::format("cannot load the sound {}: {}", shownPath(path), reason));
}

int SoundFile::read(std::vector<short>& samples, int frames) {
    // Lossy decoders overshoot on loud passages, which would wrap round if they made the integers themselves.
    std::vector<float> decoded(static_cast<std::size_t>(frames) * channels());
    const auto count = static_cast<int>(std::max<sf_count_t>(sf_readf_float(file_.get(), decoded.data(), frames), 0));
    decoded.resize(static_cast<std::size_t>(count) * channels());
    for (const float sample : decoded) {
        samples.push_back(static_cast<short>(32767 * (sample > -1 ? std::min(sample, 1.0f) : -1)));
    }
    return count;
}

void SoundFile::rewind() {
    sf_seek(file_.get(), 0, SEEK_SET);
}

std::vector<short> readStretch(SoundFile& file, int frames, bool loops) {
    std::vector<short> samples;
    int missing = frames - file.read(samples, frames);
    while (loops && missing > 0) {
        file.rewind();
        const int count = file.read(samples, missing);
        if (count == 0) break;
        missing -= count;
    }
    return samples;
}

MonoSound decodeMono(const std::string& path, std::string_view name, double room) {
    constexpr std::size_t longestSoundSeconds = 60;
    SoundFile file(path);
    MonoSound sound{.rate = file.rate()};
    const double longest = longestSoundSeconds * static_cast<double>(sound.rate);
    // What the header says is only a guess for some kinds of file, but enough to spare decoding the obvious.
    if (file.frames() > room) throw SoundTooLong(fmt::format("{} is longer than there is room for", name));
    // Room for what the file says it holds, so that a sound waiting to be played takes no more than it needs.
    std::vector<short>& samples = sound.samples;
    samples.reserve(static_cast<std::size_t>(std::clamp(file.frames(), 0.0, std::min(longest, room))));
    std::vector<short> chunk;
    while (file.read(chunk, 8192) > 0) {
        const auto length = static_cast<double>(samples.size() + chunk.size() / file.channels());
        if (length > longest) SoundFile::refuse(path, "it is too long");
        if (length > room) throw SoundTooLong(fmt::format("{} is longer than there is room for", name));
        if (file.channels() == 1) {
            samples.insert(samples.end(), chunk.begin(), chunk.end());
        } else {
            for (std::size_t i = 0; i < chunk.size(); i += 2)
                samples.push_back(static_cast<short>((chunk[i] + chunk[i + 1]) / 2));
        }
        chunk.clear();
    }
    if (samples.empty()) SoundFile::refuse(path, "it is empty");
    samples.shrink_to_fit();
    return sound;
}

float toGain(double volume) {
    return volume > 0 ? static_cast<float>(std::min(volume, 1.0)) : 0;
}

}  // namespace k7
