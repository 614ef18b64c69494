#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace k7 {

class Table;
using TablePtr = std::shared_ptr<Table>;

/// A text, a number, a boolean, a table, or nothing. Asking for the wrong kind gives nothing.
class Value {
public:
    Value() = default;
    Value(bool value) : value_(value) {}
    Value(double value) : value_(value) {}
    Value(int value) : value_(static_cast<double>(value)) {}
    Value(std::string value) : value_(std::move(value)) {}
    Value(std::string_view value) : value_(std::string(value)) {}
    Value(const char* value) : value_(std::string(value)) {}
    Value(TablePtr value) : value_(std::move(value)) {}

    bool isNil() const { return value_.index() == 0; }
    std::optional<bool> boolean() const;
    /// Only finite numbers count.
    std::optional<double> number() const;
    std::optional<std::string> text() const;
    TablePtr table() const;

    /// A field of a table; nothing when this is no table.
    Value operator[](const Value& key) const;
    /// The values under the keys 1, 2, 3... of a table, passing over gaps; none when this is no table.
    std::vector<Value> list() const;

    bool operator==(const Value& other) const;
    bool operator<(const Value& other) const;

private:
    std::variant<std::monostate, bool, double, std::string, TablePtr> value_;
};

/// Maps texts, numbers and booleans to values. A list is a table with the keys 1 to n.
class Table {
public:
    using Entries = std::map<Value, Value>;

    static TablePtr make(std::initializer_list<Entries::value_type> entries = {});

    Value operator[](const Value& key) const;
    /// Setting nothing removes the key.
    void set(const Value& key, Value value);
    void append(Value value);
    const Entries& entries() const { return entries_; }

private:
    Entries entries_;
};

/// What `parseTable` keeps of a text. What lies beyond is left out, and the rest is still read. Within them the text
/// form of what was read, written again, stays below half of `largestFile`, so that it can be read once more even in
/// hexadecimal.
struct TableLimits {
    /// Levels of tables within tables.
    static constexpr std::size_t deepest = 64;
    /// Entries in all the tables together.
    static constexpr std::size_t mostEntries = 32768;
    /// Bytes of a text that is a key, for a key stands in the path of every place below it.
    static constexpr std::size_t longestKey = 100;
    /// Bytes of all the texts together, keys and values.
    static constexpr std::size_t mostTextBytes = 3 << 20;
    /// Places that hold a table that stands at another place too, since each is written with two paths.
    static constexpr std::size_t mostShared = 32;
};

/// The text form of a table under a name: `name = {`, one `[key] = value;` a line, `};`, and a reference line for each
/// table that stands in more than one place.
std::string serialiseTable(const Table& table, std::string_view name);
/// What `parseTable` left out of a text, and which of the limits were why.
struct LeftOut {
    /// With all that they held.
    std::size_t entries = 0;
    bool isTooDeep = false, hasLongKeys = false, isTooShared = false, hasTooMany = false, hasTooMuchText = false;
};

/// Reads that form back, without running anything. Null when the text is anything else, or there is no memory for
/// it. Beyond the limits the largest entries are left out first, save that those under the `lastToGo` keys of the
/// outer table give way only after all the others. The limits hold while the text is read, so that it never holds much
/// more than they allow, however large the text.
TablePtr parseTable(std::string_view text, std::string_view name, std::span<const std::string_view> lastToGo = {},
                    LeftOut* leftOut = nullptr);

/// Tables read from a text may hold each other, and would never be freed. This empties them when it ends.
class CycleBreaker {
public:
    CycleBreaker() = default;
    CycleBreaker(const CycleBreaker&) = delete;
    ~CycleBreaker();

    /// Takes in the table and every table that can be reached from it now, even if it is cut loose later.
    void watch(const TablePtr& table);

private:
    std::set<TablePtr> tables_;
};

}  // namespace k7
