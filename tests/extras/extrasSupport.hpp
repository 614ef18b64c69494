#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

#include "extras/console.hpp"
#include "extras/rest.hpp"
#include "support/harness.hpp"

namespace k7 {

using Lines = std::vector<std::string>;

/// Types a line into the console, opening it if need be, and gives the whole of the answer.
inline Lines command(Harness& h, std::string_view line) {
    if (!h.m.console.isOpen) h.m.console.openConsole();
    h.m.console.drop();
    h.type(line);
    h.key("return");
    return h.consoleLines();
}

/// A long line is cut up in the console; this puts the pieces together again.
inline std::string joined(const Lines& lines) {
    std::string all;
    for (const std::string& line : lines) all += line;
    return all;
}

/// The workers keep real time, whatever the game's clock says.
inline void waitForNetwork(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("still waiting for the network");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

/// Until a worker has said this line, and all that it brought has been taken in.
inline void waitForWorker(Harness& h, const std::string& lastLine = "rest connecting...") {
    h.printed.clear();
    waitForNetwork([&] {
        h.m.rest.update();
        return std::ranges::count(h.printed, lastLine) > 0;
    });
}

}  // namespace k7
