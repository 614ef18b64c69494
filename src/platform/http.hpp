#pragma once

#include <chrono>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace k7 {

struct HttpRequest {
    std::string url;
    /// With a body it is a POST, otherwise a GET.
    std::optional<std::string> jsonBody = {};
    std::chrono::milliseconds timeout{10'000};
    std::size_t maxAnswerBytes = 1 << 20;
};

struct HttpAnswer {
    /// Why there is no answer; empty when there is one.
    std::string error;
    int status = -1;
    std::string statusLine = {};
    std::vector<std::pair<std::string, std::string>> headers = {};
    std::string body = {};
};

/// Waits for the answer, but gives up at once when told to stop. Certificates are checked; redirects are not followed.
HttpAnswer httpSend(const HttpRequest& request, std::stop_token stop = {});

/// Whether it is an http or https address to which a path can be added.
bool isBaseAddress(const std::string& url);

}  // namespace k7
