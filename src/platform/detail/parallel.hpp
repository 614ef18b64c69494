#pragma once

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

#include "platform/worker.hpp"

namespace k7 {

/// Starts the work beside the caller, on a thread of its own; without threads, it is done at once. What it throws is
/// thrown by the future's `get`.
template <class Work>
std::future<void> startBeside(Work work) {
    if constexpr (hasThreads) {
        return std::async(std::launch::async, std::move(work));
    } else {
        std::promise<void> done;
        try {
            work();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
        return done.get_future();
    }
}

/// Calls `work` with every item, on all cores. What a call throws is thrown on.
template <class Item, class Work>
void forEachInParallel(const std::vector<Item>& items, Work work) {
    std::atomic<std::size_t> next = 0;
    const auto worker = [&] {
        for (std::size_t index; (index = next++) < items.size();) work(items[index]);
    };
    const std::size_t threads =
        hasThreads ? std::min<std::size_t>(std::thread::hardware_concurrency(), items.size()) : 1;
    std::vector<std::future<void>> others;
    while (others.size() + 1 < threads) others.push_back(std::async(std::launch::async, worker));
    worker();
    for (auto& other : others) other.get();
}

}  // namespace k7
