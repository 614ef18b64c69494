#pragma once

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace k7 {

/// Calls `work` with every item, on all cores. What a call throws is thrown on.
template <class Item, class Work>
void forEachInParallel(const std::vector<Item>& items, Work work) {
    std::atomic<std::size_t> next = 0;
    const auto worker = [&] {
        for (std::size_t index; (index = next++) < items.size();) work(items[index]);
    };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A web page has one thread.
    const std::size_t threads = 1;
#else
    const std::size_t threads = std::min<std::size_t>(std::thread::hardware_concurrency(), items.size());
#endif
    std::vector<std::future<void>> others;
    while (others.size() + 1 < threads) others.push_back(std::async(std::launch::async, worker));
    worker();
    for (auto& other : others) other.get();
}

}  // namespace k7
