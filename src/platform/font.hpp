#pragma once

#include <memory>
#include <string_view>

namespace k7 {

/// A handle to a typeface at one size. Texts are UTF-8 and may hold line breaks; a bad byte or a missing glyph counts
/// as a replacement mark.
class Font {
public:
    struct Data;

    Font() = default;
    explicit Font(std::shared_ptr<Data> data) : data_(std::move(data)) {}

    /// The width of the widest line.
    double width(std::string_view text) const;
    double height(std::string_view text) const;
    double lineHeight() const;
    bool hasGlyphs(std::string_view text) const;
    Data* data() const { return data_.get(); }

    explicit operator bool() const { return data_ != nullptr; }
    bool operator==(const Font&) const = default;

private:
    std::shared_ptr<Data> data_;
};

}  // namespace k7
