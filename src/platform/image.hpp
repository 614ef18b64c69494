#pragma once

#include <memory>

#include "platform/geometry.hpp"

namespace k7 {

/// A handle to a picture, cheap to copy. A default one is empty, has no size and draws nothing.
class Image {
public:
    struct Data;

    Image() = default;
    Image(std::shared_ptr<Data> data, int width, int height) : data_(std::move(data)), width_(width), height_(height) {}

    double w() const { return width_; }
    double h() const { return height_; }
    Rect boxAt(double x, double y) const { return {x, y, w(), h()}; }
    Data* data() const { return data_.get(); }

    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const Image&) const = default;

private:
    std::shared_ptr<Data> data_;
    int width_ = 0, height_ = 0;
};

}  // namespace k7
