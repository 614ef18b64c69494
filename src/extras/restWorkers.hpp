#pragma once

#include <string>

#include "platform/channel.hpp"
#include "platform/httpQueue.hpp"

namespace k7 {

/// The two queues of requests to the leaderboard service. They share nothing with the game but the channels.
class RestWorkers {
public:
    /// Without a server nothing is ever sent.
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
    void insert(const HttpAnswer& answer);

    const std::string server_;
    // Last, so that they have ended before the channels go.
    HttpQueue fetches_, inserts_;
};

}  // namespace k7
