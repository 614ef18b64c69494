/*
 * Sends the leaderboard's requests over two queues, one for fetches and one for registrations, so
 * neither holds up the other. Results leave through the channels alone, which the game empties in
 * its own time.
 */
#include "extras/restWorkers.hpp"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "platform/http.hpp"

namespace k7 {

void RestWorkers::startFetch() {
    if (server_.empty() || fetches_.isBusy()) return;
    // In the order of the paths below, since an answer's index picks its channel: index 1, the
    // count, goes to playersCount.
    Channel<std::string>* const channels[] = {&playersData, &playersCount, &newsData};
    std::vector<HttpRequest> requests;
    for (const char* path : {"/api/players", "/api/players/count", "/api/news"})
        requests.push_back({.url = server_ + path});
    fetches_.send(
        std::move(requests),
        [channels](std::size_t index, HttpAnswer answer) {
            if (answer.status == 200 && nlohmann::json::accept(answer.body))
                channels[index]->push(std::move(answer.body));
        },
        [this] { log.push("rest connecting..."); });
}

void RestWorkers::startInsert() {
    if (inserts_.isBusy()) return;
    const auto body = playerToJson.pop();
    // Popped only once the queue is free; a body taken earlier would be lost.
    if (!body) return;
    if (server_.empty()) return insertCode.push(-1);
    inserts_.send(
        {{.url = server_ + "/api/create", .jsonBody = *body}},
        [this](std::size_t, HttpAnswer answer) { insert(answer); }, [this] { log.push("player insering..."); });
}

void RestWorkers::insert(const HttpAnswer& answer) {
    // Pushed before the error check, so that a failed request is reported as well.
    insertCode.push(answer.status);
    if (!answer.error.empty()) return log.push("HTTP request failed:\t" + answer.error);
    log.push(fmt::format("Response Code:\t{}", answer.status));
    log.push("Response Status:\t" + answer.statusLine);
    log.push("Response Headers:");
    for (const auto& [name, value] : answer.headers) log.push(fmt::format("{}\t{}", name, value));
}

}  // namespace k7
