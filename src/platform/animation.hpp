#pragma once

#include "platform/graphics.hpp"

namespace k7 {

/// Columns `first` to `last` of one row of a sheet, all counted from 1.
struct Frames {
    Vec2 size;
    int row = 1, first = 1, last = 1;
    double secondsEach = 0.1;
    bool loops = true;
};

class Animation {
public:
    Animation() = default;
    Animation(Image sheet, Frames frames) : sheet_(std::move(sheet)), frames_(frames) {}

    void update(double dt);
    void draw(Graphics& graphics, double x, double y, const Look& look = {}) const;
    /// The frame being shown, from 1.
    int position() const;
    /// One that does not loop has stopped on its last frame.
    bool hasStopped() const;

private:
    Image sheet_;
    Frames frames_;
    double time_ = 0;
};

}  // namespace k7
