#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "platform/strings.hpp"
#include "platform/table.hpp"

namespace k7 {
namespace {

/// Tables nested deeper than this are left out, on writing and on reading.
constexpr std::size_t deepest = TableLimits::deepest;

std::size_t textSize(const Value& value) {
    const auto text = value.text();
    return text ? text->size() : 0;
}

std::string literal(const Value& value) {
    if (const auto flag = value.boolean()) return *flag ? "true" : "false";
    if (const auto number = value.number()) return num(*number);
    const auto text = value.text();
    // A number that has run away is written as one that can be read back.
    if (!text) return Value(0) < value ? "1e+308" : value < Value(0) ? "-1e+308" : "0";

    std::string quoted = "\"";
    for (const char c : *text) {
        if (c == '"' || c == '\\' || c == '\n') quoted += '\\';
        if (c != '\n' && static_cast<unsigned char>(c) < ' ') {
            quoted += fmt::format("\\{:03}", static_cast<int>(c));
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

class Writer {
public:
    explicit Writer(std::string_view name) : name_(name) {}

    std::string write(const Table& root) {
        places_[&root] = {};
        text_ = fmt::format("{} = {{\n", name_);
        writeEntries(root, 1);
        return text_ + "};\n" + references_;
    }

private:
    struct Place {
        const Table* parent = nullptr;
        const Value* key = nullptr;
    };

    std::string path(Place place) const {
        if (!place.parent) return std::string(name_);
        return fmt::format("{}[{}]", path(places_.at(place.parent)), literal(*place.key));
    }

    void writeEntries(const Table& table, std::size_t depth) {
        const std::string indent(3 * depth, ' ');
        for (const auto& [key, value] : table.entries()) {
            const TablePtr inner = value.table();
            if (inner && depth >= deepest) continue;
            text_ += fmt::format("{}[{}] = ", indent, literal(key));
            const Place here{&table, &key};
            if (!inner) {
                text_ += literal(value) + ";\n";
            } else if (const auto [first, isNew] = places_.try_emplace(inner.get(), here); !isNew) {
                const std::string firstPath = path(first->second);
                references_ += fmt::format("{} = {};\n", path(here), firstPath);
                // A line feed in a key would end the comment early.
                std::string comment = firstPath;
                std::ranges::replace(comment, '\n', 'n');
                text_ += fmt::format("{{}}; -- {} (self reference)\n", comment);
            } else if (inner->entries().empty()) {
                text_ += "{};\n";
            } else {
                text_ += "{\n";
                writeEntries(*inner, depth + 1);
                text_ += indent + "};\n";
            }
        }
    }

    std::string_view name_;
    std::string text_, references_;
    /// Where each table was first written.
    std::unordered_map<const Table*, Place> places_;
};

class Reader {
public:
    Reader(std::string_view text, std::string_view name, std::span<const std::string_view> lastToGo)
        : rest_(text), name_(name), lastToGo_(lastToGo) {}

    TablePtr read() {
        TablePtr root = newTable();
        try {
            expect(name_);
            expect("=");
            expect("{");
            readFields(root);
            accept(";");
            for (skipBlanks(); !rest_.empty(); skipBlanks()) readReference(root);
            prune(*root, 1);
            trim(*root);
        } catch (const Unreadable&) {
            root = nullptr;
        } catch (const std::bad_alloc&) {
            // Freeing what was read takes nothing more.
            root = nullptr;
        }
        // What did not make it into the result may hold itself, or be too long a chain to free by recursion. The last
        // weighing went over just what the result holds.
        for (const TablePtr& table : tables_) {
            if (!root || !weights_.contains(table.get())) *table = {};
        }
        return root;
    }

    const LeftOut& leftOut() const { return leftOut_; }

private:
    struct Unreadable {};

    struct Weight {
        std::size_t entries = 0, textBytes = 0;
    };

    /// The read keeps a text in memory with no more than so many times what the limits let it keep. Once it has come
    /// to that, what follows is read past, save what stands under a `lastToGo` key.
    static constexpr std::size_t heldAtMost = 4;

    TablePtr newTable() { return tables_.emplace_back(Table::make()); }

    void skip(std::size_t count) { rest_.remove_prefix(std::min(count, rest_.size())); }

    void skipBlanks() {
        for (;;) {
            skip(rest_.find_first_not_of(" \t\r\n"));
            if (!rest_.starts_with("--")) return;
            skip(rest_.find('\n'));
        }
    }

    bool accept(std::string_view token) {
        skipBlanks();
        if (!rest_.starts_with(token)) return false;
        skip(token.size());
        return true;
    }

    void expect(std::string_view token) {
        if (!accept(token)) throw Unreadable();
    }

    char take() {
        if (rest_.empty()) throw Unreadable();
        const char c = rest_.front();
        skip(1);
        return c;
    }

    char readEscape() {
        const std::string_view start = rest_.substr(0, 3);
        const std::string_view digits = start.substr(0, start.find_first_not_of("0123456789"));
        if (const auto code = parseNumber(digits)) {
            if (*code > 255) throw Unreadable();
            skip(digits.size());
            return static_cast<char>(static_cast<unsigned char>(*code));
        }
        constexpr std::string_view written = "\"\\\nnrt", meant = "\"\\\n\n\r\t";
        const std::size_t index = written.find(take());
        if (index == written.npos) throw Unreadable();
        return meant[index];
    }

    Value readScalar() {
        if (accept("true")) return true;
        if (accept("false")) return false;
        if (accept("\"")) {
            std::string text;
            for (char c = take(); c != '"'; c = take()) text += c == '\\' ? readEscape() : c;
            return text;
        }
        std::string_view numeral = rest_.substr(0, rest_.find_first_not_of("0123456789.eE+-"));
        numeral = numeral.substr(0, numeral.find("--"));
        double number = 0;
        const auto [end, error] = std::from_chars(numeral.data(), numeral.data() + numeral.size(), number);
        if (numeral.empty() || end != numeral.data() + numeral.size()) throw Unreadable();
        skip(numeral.size());
        // A number that no double can hold is left out, and the rest is still read.
        return error == std::errc() ? number : Value();
    }

    /// What follows a "[".
    Value readKey() {
        Value key = readScalar();
        expect("]");
        return key;
    }

    void leaveOut(std::size_t entries, bool LeftOut::*why) {
        hasLeftOut_ = true;
        leftOut_.entries += entries;
        leftOut_.*why = true;
    }

    /// A key too long to stand in the paths of what lies below it is left out, with its value.
    bool fits(const Value& key) {
        if (textSize(key) <= TableLimits::longestKey) return true;
        leaveOut(1, &LeftOut::hasLongKeys);
        return false;
    }

    /// Reads up to the root's closing brace. Without recursion, since the text decides how deep it goes.
    void readFields(const TablePtr& root) {
        // The tables being read, and the keys under which each stands in the one before.
        std::vector<TablePtr> open{root};
        std::vector<Value> keys{Value()};
        // Levels of a table that is left out, which are read past.
        std::size_t leftOut = 0;
        Weight held;
        // Whether what is held had to be trimmed.
        const auto hold = [&](const Value& key, const Value& value) {
            open.back()->set(key, value);
            held.entries += 1;
            held.textBytes += textSize(key) + textSize(value);
            if (held.entries <= heldAtMost * TableLimits::mostEntries &&
                held.textBytes <= heldAtMost * TableLimits::mostTextBytes) {
                return false;
            }
            overflow_ =
                held.entries > heldAtMost * TableLimits::mostEntries ? &LeftOut::hasTooMany : &LeftOut::hasTooMuchText;
            held = trim(*root);
            // A table that has just been left out is read past from here on.
            for (std::size_t level = 1; level < open.size(); ++level) {
                if ((*open[level - 1])[keys[level]].table() == open[level]) continue;
                leftOut += open.size() - level;
                open.resize(level);
                keys.resize(level);
            }
            std::erase_if(tables_, [](const TablePtr& table) { return table.use_count() == 1; });
            return true;
        };
        const auto isKept = [&](const Value& key) {
            const auto text = (open.size() == 1 ? key : keys[1]).text();
            return !overflow_ || (text && std::ranges::count(lastToGo_, *text) > 0);
        };
        for (;;) {
            if (accept("}")) {
                if (leftOut > 0) {
                    --leftOut;
                } else {
                    open.pop_back();
                    keys.pop_back();
                }
                if (open.empty()) return;
            } else {
                expect("[");
                const Value key = readKey();
                expect("=");
                if (accept("{")) {
                    if (leftOut == 0 && open.size() >= deepest) leaveOut(1, &LeftOut::isTooDeep);
                    if (leftOut == 0 && !isKept(key)) {
                        leaveOut(1, overflow_);
                        ++leftOut;
                    } else if (leftOut == 0 && open.size() < deepest && fits(key)) {
                        const TablePtr inner = newTable();
                        if (!hold(key, inner) || (*open.back())[key].table() == inner) {
                            open.push_back(inner);
                            keys.push_back(key);
                        } else {
                            ++leftOut;
                        }
                    } else {
                        // What lies inside counts among what is left out.
                        if (leftOut > 0) ++leftOut_.entries;
                        ++leftOut;
                    }
                    continue;
                }
                const Value value = readScalar();
                if (leftOut > 0) {
                    ++leftOut_.entries;
                } else if (!isKept(key)) {
                    leaveOut(1, overflow_);
                } else if (fits(key)) {
                    hold(key, value);
                }
            }
            if (!accept(",")) expect(";");
        }
    }

    void readReference(const TablePtr& root) {
        expect(name_);
        expect("[");
        Value holder = root, key = readKey();
        for (; accept("["); key = readKey()) holder = holder[key];
        expect("=");
        expect(name_);
        Value target = root;
        while (accept("[")) target = target[readKey()];
        accept(";");
        if (!holder.table() || !target.table()) {
            // It may lead into what was left out.
            if (hasLeftOut_) return;
            throw Unreadable();
        }
        if (!fits(key)) return;
        if (shared_ < TableLimits::mostShared) {
            ++shared_;
            holder.table()->set(key, target);
        } else {
            leaveOut(1, &LeftOut::isTooShared);
        }
    }

    /// Cuts the links by which reference lines have made the nesting too deep. Gives the number of levels from this
    /// table down; a table that is still being walked counts as none.
    std::size_t prune(Table& table, std::size_t depth) {
        if (const auto [known, isNew] = heights_.try_emplace(&table, 0); !isNew) return known->second;
        std::size_t below = 0;
        std::vector<Value> cut;
        for (const auto& [key, value] : table.entries()) {
            const TablePtr inner = value.table();
            if (!inner) continue;
            const std::size_t height = depth < deepest ? prune(*inner, depth + 1) : 1;
            if (depth + height > deepest) {
                cut.push_back(key);
            } else {
                below = std::max(below, height);
            }
        }
        for (const Value& key : cut) table.set(key, {});
        if (!cut.empty()) leaveOut(cut.size(), &LeftOut::isTooDeep);
        return heights_[&table] = below + 1;
    }

    /// What the table holds with all below it, each table counted once. An empty table is not written down.
    Weight weigh(const Table& table) {
        if (const auto [known, isNew] = weights_.try_emplace(&table); !isNew) return {};
        Weight weight;
        for (const auto& [key, value] : table.entries()) {
            const TablePtr inner = value.table();
            const Weight below = inner && !inner->entries().empty() ? weigh(*inner) : Weight();
            weight.entries += 1 + below.entries;
            weight.textBytes += textSize(key) + textSize(value) + below.textBytes;
        }
        return weights_[&table] = weight;
    }

    Weight weightOf(const TablePtr& table) const {
        const auto found = table ? weights_.find(table.get()) : weights_.end();
        return found == weights_.end() ? Weight() : found->second;
    }

    /// Leaves out the largest entries until the table keeps to the limits, and gives what it then holds.
    Weight trim(Table& root) {
        for (;;) {
            weights_.clear();
            const Weight whole = weigh(root);
            const std::size_t entries = whole.entries - std::min(whole.entries, TableLimits::mostEntries),
                              textBytes = whole.textBytes - std::min(whole.textBytes, TableLimits::mostTextBytes);
            if (entries == 0 && textBytes == 0) return whole;
            // An entry costs as much as the texts that would fill the limits as the entries do.
            const std::size_t perEntry = entries > 0 ? TableLimits::mostTextBytes / TableLimits::mostEntries : 0;
            const auto cost = [&](const Value& key, const Value& value) {
                const Weight below = weightOf(value.table());
                return perEntry * (1 + below.entries) +
                       (textBytes > 0 ? textSize(key) + textSize(value) + below.textBytes : 0);
            };
            const std::size_t removed = cut(root, perEntry * entries + textBytes, cost, 1, lastToGo_);
            // Every round leaves something out, or the text is not one that this reads.
            if (removed == 0) throw Unreadable();
            leaveOut(removed, entries > 0 ? &LeftOut::hasTooMany : &LeftOut::hasTooMuchText);
            if (entries > 0 && textBytes > 0) leftOut_.hasTooMuchText = true;
        }
    }

    /// Leaves out the costliest entries, heaviest first; one that costs more than must go is cut into instead. An
    /// entry that costs nothing is passed over. Gives how many entries went, with all that they held.
    std::size_t cut(Table& table, std::size_t excess, const auto& cost, std::size_t depth,
                    std::span<const std::string_view> lastToGo = {}) {
        struct Entry {
            bool isLastToGo;
            std::size_t price;
            /// In the table, until the entry is left out.
            const Value *key, *value;
        };
        std::vector<Entry> order;
        order.reserve(table.entries().size());
        for (const auto& [key, value] : table.entries()) {
            const auto text = key.text();
            order.push_back({text && std::ranges::count(lastToGo, *text) > 0, cost(key, value), &key, &value});
        }
        std::ranges::sort(order, [](const Entry& a, const Entry& b) {
            return a.isLastToGo != b.isLastToGo ? b.isLastToGo : a.price > b.price;
        });
        std::size_t removed = 0;
        for (const Entry& entry : order) {
            if (excess == 0) break;
            if (entry.price == 0) continue;
            const std::size_t price = entry.price;
            const TablePtr inner = entry.value->table();
            // A table that holds itself is cut into no deeper than the nesting goes.
            if (price > excess && inner && !inner->entries().empty() && depth < deepest) {
                return removed + cut(*inner, excess, cost, depth + 1);
            }
            table.set(Value(*entry.key), {});
            removed += 1 + weightOf(inner).entries;
            excess -= std::min(excess, price);
        }
        return removed;
    }

    std::string_view rest_, name_;
    std::span<const std::string_view> lastToGo_;
    std::size_t shared_ = 0;
    bool hasLeftOut_ = false;
    /// Why what is held has once come to more than it may.
    bool LeftOut::*overflow_ = nullptr;
    LeftOut leftOut_;
    std::vector<TablePtr> tables_;
    std::unordered_map<const Table*, std::size_t> heights_;
    std::unordered_map<const Table*, Weight> weights_;
};

}  // namespace

std::string serialiseTable(const Table& table, std::string_view name) {
    return Writer(name).write(table);
}

TablePtr parseTable(std::string_view text, std::string_view name, std::span<const std::string_view> lastToGo,
                    LeftOut* leftOut) {
    Reader reader(text, name, lastToGo);
    TablePtr table = reader.read();
    if (table && leftOut) *leftOut = reader.leftOut();
    return table;
}

}  // namespace k7
