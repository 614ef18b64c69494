#pragma once

#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace k7 {

/// The name of one row of a constant table, whose rows are texts or have a `tag`.
///
/// A literal converts to it while compiling, so a typo fails the build. Text from outside goes through `find`.
template <const auto& rows>
class Name {
public:
    static constexpr std::size_t count = std::size(rows);

    consteval Name(const char* text) : index_(find(text).value().index_) {}

    static constexpr std::optional<Name> find(std::string_view text) {
        for (std::size_t i = 0; i < count; ++i) {
            if (at(i).view() == text) return at(i);
        }
        return std::nullopt;
    }
    static constexpr Name at(std::size_t index) { return Name(Index{index}); }
    /// Every name, in the table's order.
    static constexpr std::array<Name, count> all() {
        return []<std::size_t... i>(std::index_sequence<i...>) {
            return std::array<Name, count>{at(i)...};
        }
        (std::make_index_sequence<count>());
    }

    constexpr std::size_t index() const { return index_; }
    constexpr const auto* operator->() const { return &rows[index_]; }
    constexpr std::string_view view() const {
        if constexpr (std::is_convertible_v<decltype(rows[0]), std::string_view>) {
            return rows[index_];
        } else {
            return rows[index_].tag;
        }
    }
    std::string str() const { return std::string(view()); }

    friend constexpr bool operator==(Name a, Name b) { return a.index_ == b.index_; }

private:
    struct Index {
        std::size_t value;
    };
    constexpr explicit Name(Index index) : index_(index.value) {}

    std::size_t index_;
};

/// One value for each name of a table.
template <class Tag, class T>
class ByName {
public:
    ByName() = default;
    template <class Make>
    explicit ByName(const Make& make) {
        for (std::size_t i = 0; i < Tag::count; ++i) values_[i] = make(Tag::at(i));
    }

    T& operator[](Tag tag) { return values_[tag.index()]; }
    const T& operator[](Tag tag) const { return values_[tag.index()]; }

private:
    std::array<T, Tag::count> values_{};
};

}  // namespace k7
