#pragma once

#include <sndfile.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace k7 {

/// A file of one or two channels, open for decoding.
class SoundFile {
public:
    /// Streamed from the disk. Throws PlatformError.
    explicit SoundFile(const std::string& path);
    /// Decoded from the file's bytes, which it shares. The path only names it. Throws PlatformError.
    SoundFile(std::shared_ptr<const std::string> bytes, const std::string& path);
    SoundFile(const SoundFile&) = delete;
    ~SoundFile();

    /// Throws PlatformError unless the file is there; decodes nothing.
    static void requirePresent(const std::string& path);
    [[noreturn]] static void refuse(const std::string& path, std::string_view reason);

    int channels() const { return info_.channels; }
    int rate() const { return info_.samplerate; }
    /// As the file's header gives it; a guess for some kinds of file.
    double frames() const { return static_cast<double>(info_.frames); }
    /// Appends up to so many frames to the samples, and gives their number.
    int read(std::vector<short>& samples, int frames);
    void rewind();

    /// A file in memory, as libsndfile reads it.
    struct Bytes;

private:
    void check(const std::string& path);

    struct Closer {
        void operator()(SNDFILE* file) const { sf_close(file); }
    };

    SF_INFO info_{};
    std::unique_ptr<Bytes> bytes_;
    /// Closed also when the constructor refuses what it opened.
    std::unique_ptr<SNDFILE, Closer> file_;
};

/// The next so many frames of a track. A looping one goes on from its beginning within the same stretch.
std::vector<short> readStretch(SoundFile& file, int frames, bool loops);
/// The next so many frames at most, mixed down to one channel, since only such a sound can be placed left or right.
std::vector<short> readMono(SoundFile& file, int frames);

/// A short sound, decoded whole to one channel. Throws PlatformError, also when it is absurdly long or empty, and
/// SoundTooLong, naming it so, when it has more frames than the room given.
std::vector<short> decodeWhole(SoundFile& file, const std::string& path, std::string_view name, double room = 1e300);

/// A volume that the mix takes, from 0 to 1.
float toGain(double volume);

}  // namespace k7
