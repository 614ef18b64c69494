#include "extras/restWorkers.hpp"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "platform/http.hpp"

namespace k7 {

void RestWorkers::Worker::start(std::function<void(std::stop_token)> job, Channel<std::string>& log,
                                std::string lastLine) {
    isRunning_ = true;
    thread_ = std::jthread([this, job = std::move(job), &log, lastLine = std::move(lastLine)](std::stop_token stop) {
        job(stop);
        isRunning_ = false;
        log.push(lastLine);
    });
}

void RestWorkers::startFetch() {
    if (server_.empty() || thread_.isRunning()) return;
    thread_.start([this](std::stop_token stop) { fetch(stop); }, log, "rest connecting...");
}

void RestWorkers::startInsert() {
    if (insertThread_.isRunning()) return;
    const auto body = playerToJson.pop();
    if (!body) return;
    if (server_.empty()) return insertCode.push(-1);
    insertThread_.start([this, body](std::stop_token stop) { insert(*body, stop); }, log, "player insering...");
}

void RestWorkers::fetch(const std::stop_token& stop) {
    const auto get = [&](const char* path, Channel<std::string>& channel) {
        HttpAnswer answer = httpSend({.url = server_ + path}, stop);
        if (answer.status == 200 && nlohmann::json::accept(answer.body)) channel.push(std::move(answer.body));
    };
    get("/api/players", playersData);
    get("/api/players/count", playersCount);
    get("/api/news", newsData);
}

void RestWorkers::insert(const std::string& body, const std::stop_token& stop) {
    const HttpAnswer answer = httpSend({.url = server_ + "/api/create", .jsonBody = body}, stop);
    insertCode.push(answer.status);
    if (!answer.error.empty()) return log.push("HTTP request failed:\t" + answer.error);
    log.push(fmt::format("Response Code:\t{}", answer.status));
    log.push("Response Status:\t" + answer.statusLine);
    log.push("Response Headers:");
    for (const auto& [name, value] : answer.headers) log.push(fmt::format("{}\t{}", name, value));
}

}  // namespace k7
