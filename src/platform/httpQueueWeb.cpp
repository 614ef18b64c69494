/*
 * Sends a batch through Emscripten's fetch, one request at a time, driven by callbacks instead of
 * a thread. `send` stores the batch and calls `next`, which starts a fetch; its end arrives in
 * `answered`, which reports it and calls `next` again, until `finish` ends the batch. The state
 * lives in `Impl`, which each fetch carries as its user data.
 */
#include <emscripten/fetch.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstring>

#include "platform/httpQueue.hpp"
#include "platform/strings.hpp"

namespace k7 {

/// The browser's own requests, which call back between frames. A page has no threads, so nothing here waits.
struct HttpQueue::Impl {
    void next() {
        // An empty batch ends here at once, so `onEnd` then runs before `send` returns.
        if (index >= requests.size()) return finish();
        const HttpRequest& request = requests[index];
        emscripten_fetch_attr_t attributes;
        emscripten_fetch_attr_init(&attributes);
        std::strcpy(attributes.requestMethod, request.jsonBody ? "POST" : "GET");
        attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attributes.timeoutMSecs = static_cast<unsigned long>(request.timeout.count());
        attributes.userData = this;
        // Statuses such as 404 arrive as errors but still carry an answer, so both ends share one
        // handler, which tells them apart by status.
        attributes.onsuccess = attributes.onerror = [](emscripten_fetch_t* fetch) {
            static_cast<Impl*>(fetch->userData)->answered(fetch);
        };
        attributes.onprogress = [](emscripten_fetch_t* fetch) {
            auto& self = *static_cast<Impl*>(fetch->userData);
            // An answer that grows too large is given up on as it comes.
            if (fetch->totalBytes > self.requests[self.index].maxAnswerBytes ||
                fetch->dataOffset + fetch->numBytes > self.requests[self.index].maxAnswerBytes) {
                self.isTooLarge = true;
            }
        };
        static const char* const jsonHeaders[] = {"Content-Type", "application/json", nullptr};
        if (request.jsonBody) {
            attributes.requestHeaders = jsonHeaders;
            attributes.requestData = request.jsonBody->data();
            attributes.requestDataSize = request.jsonBody->size();
        }
        // The flag belongs to one request; left set, it would condemn the next answer too.
        isTooLarge = false;
        fetch = emscripten_fetch(&attributes, request.url.c_str());
    }

    void answered(emscripten_fetch_t* done) {
        if (isClosing) return;  // Its queue is going, and closes it.
        // From here on `done` is closed below, so the destructor must not find it and close it
        // again.
        fetch = nullptr;
        HttpAnswer answer;
        const std::size_t most = requests[index].maxAnswerBytes;
        if (isTooLarge || done->numBytes > most) {
            answer.error = "The answer is too large";
        } else if (done->status == 0) {
            // The browser tells a script no more than this, whatever went wrong: a name, a certificate, the time.
            answer.error = "Could not reach the server";
        } else {
            answer.status = done->status;
            answer.statusLine = fmt::format("HTTP {} {}", done->status, trimmed(done->statusText));
            // The body and headers are copied, because closing the fetch frees its memory.
            answer.body.assign(done->data, static_cast<std::size_t>(done->numBytes));
            std::string headers(emscripten_fetch_get_response_headers_length(done), '\0');
            // The length leaves out the terminating null, which the extra byte allows for; it
            // lands on the string's own terminator.
            emscripten_fetch_get_response_headers(done, headers.data(), headers.size() + 1);
            for (std::string_view rest = headers; !rest.empty();) {
                // The last line may lack a newline. For "a: 1\nb: 2" the first pass removes 5
                // characters; the second finds no newline, takes all 4 that remain and stops
                // there.
                const std::size_t end = std::min(rest.find('\n'), rest.size());
                const std::string_view line = rest.substr(0, end);
                rest.remove_prefix(std::min(end + 1, rest.size()));
                if (const std::size_t colon = line.find(':'); colon != line.npos) {
                    answer.headers.emplace_back(line.substr(0, colon), trimmed(line.substr(colon + 1)));
                }
            }
        }
        emscripten_fetch_close(done);
        // The index has already moved on when `onAnswer` runs, though it is given the old one.
        onAnswer(index++, std::move(answer));
        next();
    }

    void finish() {
        // The state is cleared before `onEnd` is called, so that it can send another batch from
        // within.
        isBusy = false;
        requests.clear();
        // Moved out first, so a `send` made by the callback can set a new `onEnd` without
        // replacing the function that is running.
        if (const auto then = std::exchange(onEnd, {})) then();
    }

    bool isBusy = false, isTooLarge = false, isClosing = false;
    std::vector<HttpRequest> requests;
    std::size_t index = 0;
    OnAnswer onAnswer;
    std::function<void()> onEnd;
    // Set only while a request is under way, which tells the destructor whether there is one to
    // close.
    emscripten_fetch_t* fetch = nullptr;
};

HttpQueue::HttpQueue() : impl_(std::make_unique<Impl>()) {}

HttpQueue::~HttpQueue() {
    // Closing tells of the end at once, which nobody is to hear of now.
    impl_->isClosing = true;
    if (impl_->fetch) emscripten_fetch_close(impl_->fetch);
}

bool HttpQueue::isBusy() const {
    return impl_->isBusy;
}

void HttpQueue::send(std::vector<HttpRequest> requests, OnAnswer onAnswer, std::function<void()> onEnd) {
    if (impl_->isBusy) return;
    impl_->isBusy = true;
    impl_->requests = std::move(requests);
    impl_->index = 0;
    impl_->onAnswer = std::move(onAnswer);
    impl_->onEnd = std::move(onEnd);
    // Comes last, since it reads the fields set above and may already finish the batch.
    impl_->next();
}

}  // namespace k7
