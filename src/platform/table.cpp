/*
 * Holds values of several kinds and the tables that map them to one another. Reading a value as
 * the wrong kind gives an empty optional, a null table or nil, so lookups can be chained without
 * checks between them. `set` guards what goes into a table, and `append` builds on it. Tables
 * share ownership of the tables inside them, so a cycle would keep itself alive until a
 * `CycleBreaker` empties it.
 */
#include "platform/table.hpp"

#include <cmath>
#include <utility>

namespace k7 {
namespace {

template <class Kind, class Variant>
std::optional<Kind> ifKind(const Variant& value) {
    const Kind* held = std::get_if<Kind>(&value);
    return held ? std::optional(*held) : std::nullopt;
}

/// Above all no NaN, which would upset the order of the keys.
bool isKey(const Value& key) {
    return !key.isNil() && key == key && !key.table();
}

}  // namespace

std::optional<bool> Value::boolean() const {
    return ifKind<bool>(value_);
}

std::optional<double> Value::number() const {
    const auto held = ifKind<double>(value_);
    return held && std::isfinite(*held) ? held : std::nullopt;
}

std::optional<std::string> Value::text() const {
    return ifKind<std::string>(value_);
}

TablePtr Value::table() const {
    return ifKind<TablePtr>(value_).value_or(nullptr);
}

Value Value::operator[](const Value& key) const {
    const TablePtr held = table();
    return held ? (*held)[key] : Value();
}

std::vector<Value> Value::list() const {
    std::vector<Value> values;
    if (const TablePtr held = table()) {
        for (const auto& [key, value] : held->entries()) {
            // A key that is not a finite number gives an empty optional, which compares less than
            // 1, so its value is left out.
            if (key.number() >= 1) values.push_back(value);
        }
    }
    return values;
}

bool Value::operator==(const Value& other) const {
    return value_ == other.value_;
}

bool Value::operator<(const Value& other) const {
    // Most keys are numbers, and tables are ordered by them at every step.
    const double *number = std::get_if<double>(&value_), *otherNumber = std::get_if<double>(&other.value_);
    return number && otherNumber ? *number < *otherNumber : value_ < other.value_;
}

TablePtr Table::make(std::initializer_list<Entries::value_type> entries) {
    auto table = std::make_shared<Table>();
    for (const auto& [key, value] : entries) table->set(key, value);
    return table;
}

Value Table::operator[](const Value& key) const {
    const auto found = isKey(key) ? entries_.find(key) : entries_.end();
    return found == entries_.end() ? Value() : found->second;
}

void Table::set(const Value& key, Value value) {
    if (!isKey(key)) return;
    // Nil is never stored: setting it, or a null table, removes the key.
    if (value.isNil() || value == TablePtr()) {
        entries_.erase(key);
    } else {
        entries_.insert_or_assign(key, std::move(value));
    }
}

void Table::append(Value value) {
    // A plain list ends at its size; only other tables need the search for the first gap.
    auto next = static_cast<double>(entries_.size());
    const bool isList = next > 0 && entries_.begin()->first == 1 && entries_.rbegin()->first == next;
    // Keys 1, 2, 3 start the search at 3 and give 4. Keys 1 and 3 have size 2 but end at 3, so the
    // search starts at 1 and fills 2.
    if (!isList) next = 1;
    while (entries_.contains(next)) ++next;
    set(next, std::move(value));
}

CycleBreaker::~CycleBreaker() {
    // Emptying a table drops its references to others, while `tables_` still keeps each one alive
    // during the loop.
    for (const TablePtr& table : tables_) *table = {};
}

void CycleBreaker::watch(const TablePtr& table) {
    std::vector<TablePtr> waiting{table};
    while (!waiting.empty()) {
        const TablePtr next = std::move(waiting.back());
        waiting.pop_back();
        // A table seen before is not entered again, which ends the walk on a cycle.
        if (!next || !tables_.insert(next).second) continue;
        for (const auto& [key, value] : next->entries()) waiting.push_back(value.table());
    }
}

}  // namespace k7
