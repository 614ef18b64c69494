#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/modules.hpp"

namespace k7 {

struct Settings;

/// A row of the leaderboard.
struct CachedPlayer {
    std::string name;
    double maxDmg, hp;
    /// A character's key.
    std::string texture;
    double money;
    /// A trail's title; empty for none.
    std::string trail;

    bool operator==(const CachedPlayer&) const = default;
};

/// The client of the leaderboard and news service.
class Rest : public Module {
public:
    Rest(Modules& modules, const Settings& settings);
    /// Does not wait for the server.
    ~Rest();

    /// Forgets the leaderboard and fetches it again, in the background.
    void createThread();
    /// Takes in whatever has arrived; never waits.
    void update();
    /// Rebuilds the leaderboard from the text of an answer.
    void initPlayers(std::string_view text);
    /// Registers the player, in the background; a banner tells how it went.
    void insertPlayer(const CachedPlayer& player);

    /// Empty until news has arrived.
    const std::string& getNewsTitle() const { return cached_news_title_; }
    const std::string& getNewsValue() const { return cached_news_value_; }

    std::vector<CachedPlayer> cached_players;
    /// The index of the row that the player card shows.
    std::size_t currentPlayerView = 0;

private:
    void takePlayers();
    void takeInsertCode();
    void takeNews();

    std::string autopass_;
    std::string cached_news_title_, cached_news_value_;
    std::unique_ptr<class RestWorkers> workers_;
};

}  // namespace k7
