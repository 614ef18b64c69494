/*
 * Performs one HTTP request with libcurl on the calling thread and gathers the answer in memory,
 * within a limit on its size. The callbacks of an easy handle fill a `Transfer`, while a multi
 * handle drives the request so that a stop token can end the wait. Failures come back as a text in
 * the answer; a status such as 404 counts as an answer.
 */
#include "platform/http.hpp"

#include <curl/curl.h>

#include <memory>

#include "platform/strings.hpp"

namespace k7 {
namespace {

// Ties a C handle to the function that frees it. A null handle is not passed to `release`, so a
// failed creation needs no special care here.
template <class Handle, class Result>
auto owned(Handle* handle, Result (*release)(Handle*)) {
    return std::unique_ptr<Handle, decltype(release)>(handle, release);
}

struct Transfer {
    HttpAnswer answer;
    /// What the headers and the body may still take up.
    std::size_t room;
    bool isTooLarge = false;

    void addBody(std::string_view bytes) { answer.body += bytes; }

    void addHeader(std::string_view line) {
        if (line.starts_with("HTTP/")) {
            answer.statusLine = trimmed(line);
            answer.headers.clear();  // Those of an interim answer.
        } else if (const std::size_t colon = line.find(':'); colon != line.npos) {
            // Lines without a colon, such as the blank one that ends the headers, are dropped.
            answer.headers.emplace_back(line.substr(0, colon), trimmed(line.substr(colon + 1)));
        }
    }

    // curl takes plain function pointers, so the member to call is a template argument and the
    // object comes through `self`. The unnamed size is 1 by curl's contract, which makes `count`
    // the number of bytes.
    template <auto add>
    static std::size_t receive(char* bytes, std::size_t, std::size_t count, void* self) {
        Transfer& transfer = *static_cast<Transfer*>(self);
        // Headers and body draw on the same room: of 100 bytes, 40 of headers leave 60 for the
        // body. Returning 0 for a piece that does not fit makes curl fail the transfer.
        transfer.isTooLarge = count > transfer.room;
        if (transfer.isTooLarge) return 0;
        transfer.room -= count;
        (transfer.*add)({bytes, count});
        return count;
    }
};

/// Like `curl_easy_perform`, which could not be woken from its wait.
CURLcode perform(CURL* easy, const std::stop_token& stop) {
    const auto multi = owned(curl_multi_init(), curl_multi_cleanup);
    if (curl_multi_add_handle(multi.get(), easy) != CURLM_OK) return CURLE_FAILED_INIT;
    // Declared after `multi`, so it is destroyed first, and its destructor waits for a callback
    // that is running: the wakeup cannot reach a freed handle.
    const std::stop_callback wake(stop, [&] { curl_multi_wakeup(multi.get()); });

    int count = 0;
    while (!stop.stop_requested() && curl_multi_perform(multi.get(), &count) == CURLM_OK && count > 0) {
        if (curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr) != CURLM_OK) break;
    }
    // There is no message if the loop ended before the transfer did, which is reported as aborted.
    // The result is copied before the handle is removed, since that invalidates the message.
    const CURLMsg* done = curl_multi_info_read(multi.get(), &count);
    const CURLcode result = done ? done->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(multi.get(), easy);
    return result;
}

}  // namespace

HttpAnswer httpSend(const HttpRequest& request, std::stop_token stop) {
    // Initialised once, even when several threads send their first request together.
    static const CURLcode ready = curl_global_init(CURL_GLOBAL_DEFAULT);
    // curl does not copy this list, so it must outlive the transfer.
    const auto headers = owned(curl_slist_append(nullptr, "Content-Type: application/json"), curl_slist_free_all);
    const auto easy = owned(ready == CURLE_OK ? curl_easy_init() : nullptr, curl_easy_cleanup);
    if (!easy) return {.error = curl_easy_strerror(CURLE_FAILED_INIT)};

    Transfer transfer{.room = request.maxAnswerBytes};
    // `curl_easy_setopt` is variadic and converts nothing, so numbers must be passed as `long`.
    const auto set = [&](CURLoption option, auto value) { curl_easy_setopt(easy.get(), option, value); };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_QUICK_EXIT, 1L);  // Or giving up would wait for a name server that does not answer.
    set(CURLOPT_WRITEFUNCTION, Transfer::receive<&Transfer::addBody>);
    set(CURLOPT_WRITEDATA, &transfer);
    set(CURLOPT_HEADERFUNCTION, Transfer::receive<&Transfer::addHeader>);
    set(CURLOPT_HEADERDATA, &transfer);
    // Setting the post fields is what turns the request into a POST. curl reads the body from
    // `request` itself, which must stay unchanged until `perform` returns.
    if (request.jsonBody) {
        set(CURLOPT_HTTPHEADER, headers.get());
        set(CURLOPT_POSTFIELDSIZE, static_cast<long>(request.jsonBody->size()));
        set(CURLOPT_POSTFIELDS, request.jsonBody->data());
    }

    // curl would only report a failed write when `receive` refuses a piece, so the flag supplies
    // the real reason.
    if (const CURLcode result = perform(easy.get(), stop); result != CURLE_OK) {
        return {.error = transfer.isTooLarge ? "The answer is too large" : curl_easy_strerror(result)};
    }
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    transfer.answer.status = static_cast<int>(status);
    return std::move(transfer.answer);
}

bool isBaseAddress(const std::string& url) {
    const auto parsed = owned(curl_url(), curl_url_cleanup);
    const std::string_view afterScheme = std::string_view(url).substr(url.find("://") + 1);
    return (url.starts_with("http://") || url.starts_with("https://")) && !afterScheme.starts_with("///") &&
           url.find_first_of("?#") == url.npos &&
           curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
}

}  // namespace k7
