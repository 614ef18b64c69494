/*
 * Works through a batch of requests on a background thread, where `httpSend` may block, and calls
 * both callbacks from that thread. A stop request reaches the transfer under way as well as the
 * loop.
 */
#include "platform/httpQueue.hpp"

#include <atomic>
#include <thread>

namespace k7 {

/// One thread a batch, since each request waits for its answer.
struct HttpQueue::Impl {
    std::atomic<bool> isBusy = false;
    // Declared last, so it is stopped and joined before the flag it writes to is destroyed.
    std::jthread thread;
};

HttpQueue::HttpQueue() : impl_(std::make_unique<Impl>()) {}

HttpQueue::~HttpQueue() = default;

bool HttpQueue::isBusy() const {
    return impl_->isBusy;
}

void HttpQueue::send(std::vector<HttpRequest> requests, OnAnswer onAnswer, std::function<void()> onEnd) {
    if (impl_->isBusy) return;
    impl_->isBusy = true;
    impl_->thread = std::jthread([impl = impl_.get(), requests = std::move(requests), onAnswer = std::move(onAnswer),
                                  onEnd = std::move(onEnd)](std::stop_token stop) {
        for (std::size_t index = 0; index < requests.size() && !stop.stop_requested(); ++index) {
            onAnswer(index, httpSend(requests[index], stop));
        }
        impl->isBusy = false;
        onEnd();
    });
}

}  // namespace k7
