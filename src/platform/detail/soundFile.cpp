/*
 * Decodes sound through libsndfile, from a path or from bytes in memory, into 16-bit samples. Both
 * constructors end in the same check, so a finished object has an open handle, one or two channels
 * and a rate from 1000 to 192000. Reading moves a position that the handle keeps, and the free
 * functions share it: each goes on where the last read stopped, until a rewind.
 */
#ifdef _WIN32
// Must come before sndfile.h, which declares sf_wchar_open only when this is defined.
#define ENABLE_SNDFILE_WINDOWS_PROTOTYPES 1
#endif
#include "platform/detail/soundFile.hpp"

#include <SDL_loadso.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/detail/paths.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/mixer.hpp"

namespace k7 {

/// What libsndfile reads from when the file is in memory.
struct SoundFile::Bytes {
    sf_count_t size() const { return static_cast<sf_count_t>(bytes->size()); }

    std::shared_ptr<const std::string> bytes;
    sf_count_t at = 0;
};

namespace {

using Bytes = SoundFile::Bytes;

Bytes& bytesOf(void* self) {
    return *static_cast<Bytes*>(self);
}

constexpr SF_VIRTUAL_IO fromMemory{
    .get_filelen = [](void* self) { return bytesOf(self).size(); },
    .seek =
        [](sf_count_t offset, int whence, void* self) {
            Bytes& file = bytesOf(self);
            const sf_count_t from = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? file.at : file.size();
            // Keeps the place within the bytes, which the read relies on: with 100 bytes, 20 on
            // from 90 gives 100.
            file.at = std::clamp<sf_count_t>(from + offset, 0, file.size());
            return file.at;
        },
    .read =
        [](void* into, sf_count_t count, void* self) {
            Bytes& file = bytesOf(self);
            // At the end this gives 0, which libsndfile takes as the end of the file; 10 bytes
            // asked for at 96 of 100 give 4.
            const sf_count_t taken = std::clamp<sf_count_t>(count, 0, file.size() - file.at);
            std::memcpy(into, file.bytes->data() + file.at, static_cast<std::size_t>(taken));
            file.at += taken;
            return taken;
        },
    .write = [](const void*, sf_count_t, void*) { return sf_count_t{0}; },
    .tell = [](void* self) { return bytesOf(self).at; },
};

/// On Windows the library is a DLL beside the game, loaded when it is first used: without it the game would end
/// unexplained at the first sound, from a file or from memory alike.
void requireLibrary([[maybe_unused]] const std::string& path) {
#ifdef _WIN32
    // Tried once for the whole run, so a failure also refuses every later sound.
    static const bool isBeside = SDL_LoadObject("libsndfile-1.dll") != nullptr;
    if (!isBeside) SoundFile::refuse(path, "libsndfile-1.dll is missing beside the game; unpack the whole zip");
#endif
}

}  // namespace

SoundFile::SoundFile(const std::string& path) {
    // Comes first, so that a missing file is not reported as a damaged one.
    requirePresent(path);
    requireLibrary(path);
#ifdef _WIN32
    // A narrow name would be read in the ANSI code page there.
    file_.reset(sf_wchar_open(toPath(path).c_str(), SFM_READ, &info_));
#else
    file_.reset(sf_open(path.c_str(), SFM_READ, &info_));
#endif
    check(path);
}

SoundFile::SoundFile(std::shared_ptr<const std::string> bytes, const std::string& path)
    : bytes_(new Bytes{std::move(bytes)}) {
    requireLibrary(path);
    SF_VIRTUAL_IO io = fromMemory;
    // The library keeps the pointer to the bytes for later reads, so they live on the heap and are
    // declared before the handle, which is thus closed first.
    file_.reset(sf_open_virtual(&io, SFM_READ, &info_, bytes_.get()));
    check(path);
}

// Defined here, where Bytes is complete, as its unique_ptr needs.
SoundFile::~SoundFile() = default;

void SoundFile::check(const std::string& path) {
    // Tested first, since the channels and rate mean nothing when opening failed.
    if (!file_) refuse(path, "it is damaged, or not a sound");
    if (channels() < 1 || channels() > 2) refuse(path, "it is neither mono nor stereo");
    if (rate() < 1000 || rate() > 192000) refuse(path, "its sample rate is absurd");
}

void SoundFile::requirePresent(const std::string& path) {
    std::error_code ignored;
    // With the error code a failed lookup gives false instead of throwing, and a directory is
    // refused too.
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
        // 1.2 becomes 32767 and -1.5 becomes -32767; a NaN fails the comparison and takes the
        // lower end as well.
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
        // Nothing read straight after a rewind means that the track has no frames, and the loop
        // would never end.
        if (count == 0) break;
        missing -= count;
    }
    return samples;
}

std::vector<short> readMono(SoundFile& file, int frames) {
    std::vector<short> samples;
    const int count = file.read(samples, frames);
    if (file.channels() == 2) {
        // Works in place, since place i is written only once 2i and 2i + 1 have been read. The sum
        // is an int, so two samples of 32767 do not overflow.
        for (int i = 0; i < count; ++i) samples[i] = static_cast<short>((samples[2 * i] + samples[2 * i + 1]) / 2);
        samples.resize(static_cast<std::size_t>(count));
    }
    return samples;
}

std::vector<short> decodeWhole(SoundFile& file, const std::string& path, std::string_view name, double room) {
    constexpr double longestSoundSeconds = 60;
    const double longest = longestSoundSeconds * file.rate();
    const auto tooLong = [&] { return SoundTooLong(fmt::format("{} is longer than there is room for", name)); };
    // What the header says is only a guess for some kinds of file, but enough to spare decoding the obvious.
    if (file.frames() > room) throw tooLong();
    std::vector<short> samples;
    // The limits are tested after each chunk, so a wrong header costs at most one chunk of
    // decoding beyond them.
    for (std::vector<short> chunk; !(chunk = readMono(file, 8192)).empty();) {
        samples.insert(samples.end(), chunk.begin(), chunk.end());
        if (static_cast<double>(samples.size()) > longest) SoundFile::refuse(path, "it is too long");
        if (static_cast<double>(samples.size()) > room) throw tooLong();
    }
    if (samples.empty()) SoundFile::refuse(path, "it is empty");
    samples.shrink_to_fit();
    return samples;
}

float toGain(double volume) {
    // A NaN is not above 0 and gives silence.
    return volume > 0 ? static_cast<float>(std::min(volume, 1.0)) : 0;
}

}  // namespace k7
