#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/table.hpp"

namespace k7 {

/// The name that a saved value holds, if it is one of the table's.
template <class Tag>
std::optional<Tag> savedName(const Value& value) {
    const auto text = value.text();
    return text ? Tag::find(*text) : std::nullopt;
}

/// The known names of a saved list of texts, each once.
template <class Tag>
std::vector<Tag> savedNames(const Value& list) {
    std::vector<Tag> names;
    for (const Value& entry : list.list()) {
        const auto name = savedName<Tag>(entry);
        if (name && std::find(names.begin(), names.end(), *name) == names.end()) names.push_back(*name);
    }
    return names;
}

/// A list to save, with one value made of each element.
template <class List, class ToValue>
TablePtr listOf(const List& elements, const ToValue& toValue) {
    TablePtr list = Table::make();
    for (const auto& element : elements) list->append(toValue(element));
    return list;
}

template <class Tag>
TablePtr listOfNames(const std::vector<Tag>& names) {
    return listOf(names, [](Tag name) { return name.view(); });
}

}  // namespace k7
