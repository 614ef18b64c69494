#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include "platform/channel.hpp"

namespace k7 {

/// The two threads that talk to the leaderboard service. They share nothing with the game but the channels.
class RestWorkers {
public:
    /// Without a server no thread is ever started.
    explicit RestWorkers(std::string server) : server_(std::move(server)) {}

    /// Does nothing while the last fetch still runs.
    void startFetch();
    /// Sends the next body of `playerToJson`, unless the last is still on its way.
    void startInsert();

    /// The bodies of good answers: status 200 and valid JSON.
    Channel<std::string> playersData, playersCount, newsData;
    Channel<std::string> playerToJson;
    /// A registration's status, or -1 when no answer came.
    Channel<int> insertCode;
    /// Lines for standard output.
    Channel<std::string> log;

private:
    /// Runs one job at a time. When it goes, the job is told to stop.
    class Worker {
    public:
        bool isRunning() const { return isRunning_; }
        /// `lastLine` goes to the log once the worker is free again.
        void start(std::function<void(std::stop_token)> job, Channel<std::string>& log, std::string lastLine);

    private:
        std::atomic<bool> isRunning_ = false;
        std::jthread thread_;
    };

    void fetch(const std::stop_token& stop);
    void insert(const std::string& body, const std::stop_token& stop);

    const std::string server_;
    // Last, so that they have ended before the channels go.
    Worker thread_, insertThread_;
};

}  // namespace k7
