/*
 * Turns elapsed seconds into a column of a sprite sheet and draws that cell; a looping clip wraps
 * its clock, while any other holds its last frame.
 */
#include "platform/animation.hpp"

#include <algorithm>
#include <cmath>

namespace k7 {
namespace {

double lengthOf(const Frames& frames) {
    return (frames.last - frames.first + 1) * frames.secondsEach;
}

}  // namespace

void Animation::update(double dt) {
    time_ += dt;
    if (frames_.loops && lengthOf(frames_) > 0) time_ = std::fmod(time_, lengthOf(frames_));
}

void Animation::draw(Graphics& graphics, double x, double y, const Look& look) const {
    const auto [w, h] = frames_.size;
    const int column = frames_.first + position() - 1;
    graphics.draw(sheet_, {(column - 1) * w, (frames_.row - 1) * h, w, h}, x, y, look);
}

int Animation::position() const {
    // With columns 3 to 6 at 0.1 seconds each, 0.25 seconds give position 3, drawn from column 5.
    const double passed = time_ > 0 ? time_ / frames_.secondsEach : 0;
    return 1 + static_cast<int>(std::min<double>(passed, frames_.last - frames_.first));
}

bool Animation::hasStopped() const {
    return !frames_.loops && time_ >= lengthOf(frames_);
}

}  // namespace k7
