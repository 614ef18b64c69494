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
    /// Throws PlatformError.
    explicit SoundFile(const std::string& path);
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

private:
    SF_INFO info_{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> file_{nullptr, sf_close};
};

/// The next so many frames of a track. A looping one goes on from its beginning within the same stretch.
std::vector<short> readStretch(SoundFile& file, int frames, bool loops);

/// A short sound in one channel, since only such a sound can be placed left or right.
struct MonoSound {
    std::vector<short> samples;
    int rate = 0;
};
/// Mixed down as it is read, so that it never takes more room than one channel. Throws PlatformError, also when it is
/// absurdly long or empty, and SoundTooLong, naming it so, when it has more frames than the room given.
MonoSound decodeMono(const std::string& path, std::string_view name, double room = 1e300);

/// A volume that the device takes, from 0 to 1.
float toGain(double volume);

}  // namespace k7
