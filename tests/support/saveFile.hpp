#pragma once

#include "platform/strings.hpp"
#include "platform/table.hpp"
#include "services/data.hpp"
#include "support/harness.hpp"

namespace k7 {

/// The save table as it stands on disk; null when it cannot be read.
inline TablePtr savedTable(const Harness& h) {
    return parseTable(hexDecode(h.platform.saves.read(Data::fileName).value().substr(1)).value(), "datafile");
}

/// A game started on a save file with this content.
inline std::unique_ptr<Harness> startOnFile(const TempFolder& folder, std::string_view content) {
    folder.write(std::string(Data::fileName), content);
    return std::make_unique<Harness>(HarnessOptions{.saveFolder = folder.path()});
}

inline std::unique_ptr<Harness> startOnText(const TempFolder& folder, std::string_view tableText) {
    return startOnFile(folder, "1" + hexEncode(tableText));
}

}  // namespace k7
