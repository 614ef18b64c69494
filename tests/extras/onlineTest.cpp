/*
 * Plays the online features against a server on the same machine: news, leaderboard, registration
 * and login. A test sets the server's answers, builds a Harness on options(), and waits for the
 * background worker before it looks at the rows, the news or the printed lines. The order matters,
 * because a new Harness starts fetching by itself, so answers meant for that first fetch are set
 * before it is built. Tests that need no network pass JSON straight to initPlayers() or use a
 * plain Harness.
 */
#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "battle/player/roster.hpp"
#include "extras/extrasSupport.hpp"
#include "extras/loopbackServer.hpp"
#include "extras/modloader.hpp"
#include "frame/game.hpp"
#include "platform/http.hpp"
#include "platform/strings.hpp"
#include "services/message.hpp"

namespace k7 {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// Needs at least one row. Each row starts with a comma and substr(1) drops the first one; on an
// empty text it would throw. Row 7 is named p7 and has maxdmg 7, so a test can tell which row it
// got.
std::string leaderboard(int rows) {
    std::string text;
    for (int row = 1; row <= rows; ++row) {
        text += fmt::format(R"(,{{"name":"p{0}","maxdmg":{0},"hp":20,"texture":"kibo","money":0,"trail":""}})", row);
    }
    return "[" + text.substr(1) + "]";
}

// The server is a member, so it outlives a Harness made in a test's body, along with the requests
// that one still has under way.
class Online : public Test {
protected:
    HarnessOptions options() const { return {.settings = {.server = server.address(), .autopass = "4711"}}; }

    LoopbackServer server;
    const CachedPlayer ada{.name = "Ada", .maxDmg = 12, .hp = 9.5, .texture = "kibo", .money = 300, .trail = ""};
};

TEST_F(Online, TheMenuGetsTheNewsAndTheLeaderboardOpensAPlayersCard) {
    server.answer("/api/players", leaderboard(12));
    server.answer("/api/players/count", R"({"count": 12})");
    server.answer("/api/news", R"({"title": 7, "value": "Oil is up"})");
    Harness h(options());
    h.m.console.drop();
    h.show("mainmenu");
    waitForNetwork([&] {
        h.step();
        return std::ranges::count(h.printed, "rest connecting...") > 0;
    });
    EXPECT_THAT(h.consoleLines(), ElementsAre("Welcome to kavrel7!", "7", "Oil is up"));

    // News is taken once per client, so this second answer must leave the title at 7.
    server.answer("/api/news", R"({"title": "later", "value": "news"})");
    h.waitForScreen("mainmenu");
    h.clickButton("rank");
    // The old rows go as soon as the button is clicked, before the worker brings new ones.
    EXPECT_THAT(h.m.rest.cached_players, IsEmpty());
    waitForWorker(h);
    h.waitForScreen("toprank");
    EXPECT_EQ(h.m.rest.cached_players.size(), 12u);
    EXPECT_EQ(h.m.rest.getNewsTitle(), "7");

    h.click({780, 128 + 96 * 5 + 40});  // Where an eleventh row would be.
    EXPECT_TRUE(h.m.game.canChangeScreen());
    // The list shows ten of the twelve rows, five to a column. (260 - 128) / 96 is 1.4, the second
    // place in the right column, so this is row 5 + 2, p7.
    h.click({780, 260});
    h.waitForScreen("playerview");
    EXPECT_EQ(h.m.rest.cached_players.at(h.m.rest.currentPlayerView), (CachedPlayer{"p7", 7, 20, "kibo", 0, ""}));
    h.clickButton("back");
    h.waitForScreen("toprank");
    EXPECT_THAT(command(h, "news"), ElementsAre("7"));
}

TEST_F(Online, BadAnswersBringNothingAndTheNextFetchStillWorks) {
    Harness h(options());
    // Lets the fetch that the Harness started finish, so that it cannot mix with the first case.
    waitForWorker(h);
    // Spaces after a JSON value are allowed, so the padded case is refused for its size alone.
    const std::string news = R"({"title": "t", "value": "v"})", padding(1 << 20, ' ');
    // Well-formed JSON, 200000 levels deep: code that called itself once per level could run out
    // of stack.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const struct {
        std::string players, news;
        int status = 200;
    } cases[] = {
        {leaderboard(1), news, 500},
        {leaderboard(1), news, 302},
        {"<html>", news.substr(0, 20)},
        {"", ""},
        {R"({"name": "not a list"})", R"({"title": "no value"})"},
        {"[]", R"({"title": false, "value": "v"})"},
        {leaderboard(1) + padding, news + padding},
        {deep, deep},
    };
    for (const auto& bad : cases) {
        server.answer("/api/players", bad.players, bad.status);
        server.answer("/api/news", bad.news, bad.status);
        h.m.rest.createThread();
        waitForWorker(h);
        EXPECT_THAT(h.m.rest.cached_players, IsEmpty()) << bad.players.substr(0, 40);
        EXPECT_EQ(h.m.rest.getNewsTitle(), "") << bad.news.substr(0, 40);
    }

    server.answer("/api/players/count", R"({"count": 12})");
    // The player list is still the deep one here, yet the count and the title arrive: one bad part
    // does not hold back the others. The title also shows that the bad answers did not use up the
    // single taking of news.
    server.answer("/api/news", R"({"title": "t", "value": )" + deep + "}");
    h.m.rest.createThread();
    waitForWorker(h);
    EXPECT_THAT(h.printed, Contains("total players: 12"));
    EXPECT_EQ(h.m.rest.getNewsTitle(), "t");
}

TEST_F(Online, TextFromTheServerReachesStandardOutputWithItsControlCharactersEscaped) {
    // Delete, and the control sequence and command string introducers, which a terminal may act on.
    server.answer("/api/players",
                  "[{\"name\":\"a\x7f\",\"maxdmg\":1,\"hp\":1,\"texture\":\"kibo\",\"money\":0,"
                  "\"trail\":\"\u009b2J\u009d0;x\"}]");
    Harness h(options());
    waitForWorker(h);
    // In these raw strings the backslash is a character of its own: the delete byte is expected as
    // the four characters \x7f, not as the byte.
    EXPECT_THAT(h.printed, Contains(HasSubstr(R"("name":"a\x7f")")));
    EXPECT_THAT(h.printed, Contains(HasSubstr(R"("trail":"\u009b2J\u009d0;x")")));
}

// Builds 33 bad rows: three that are no objects, and for each of the six fields four wrong values
// and one row without the field. The good row comes last, so it is found only if no bad row stops
// the reading.
TEST(Leaderboard, ARowWithAMissingOrWrongFieldIsSkipped) {
    Harness h;
    const auto good = nlohmann::json::parse(leaderboard(1))[0];
    auto rows = nlohmann::json::array({3, nullptr, "row"});
    for (const auto& [key, value] : good.items()) {
        for (const auto& wrong :
             nlohmann::json::parse(value.is_string() ? "[null,false,1,[]]" : R"([null,true,"1",{}])")) {
            rows.push_back(good);
            rows.back()[key] = wrong;
        }
        rows.push_back(good);
        rows.back().erase(key);
    }
    rows.push_back(good);
    h.m.rest.initPlayers(rows.dump());
    EXPECT_THAT(h.m.rest.cached_players, ElementsAre(CachedPlayer{"p1", 1, 20, "kibo", 0, ""}));
}

TEST(Leaderboard, ANameCannotWriteOverTheRowsBelow) {
    Harness h;
    h.m.rest.initPlayers(R"([{"name":"a\nb","maxdmg":1,"hp":2,"texture":"c\nd","money":3,"trail":""}])");
    EXPECT_THAT(h.m.rest.cached_players, ElementsAre(CachedPlayer{"a b", 1, 2, "c d", 3, ""}));
}

TEST_F(Online, TextsFarLongerThanTheirPlacesAreCutBeforeTheyAreShown) {
    std::string longText;
    // The sign takes three bytes in UTF-8, so the text has 108,000 bytes, and a cut at any odd
    // byte could leave a broken character.
    for (int i = 0; i < 36000; ++i) longText += "漢";
    auto rows = nlohmann::json::array();
    for (int row = 1; row <= 9; ++row) {
        // Together under the cap on an answer.
        const std::string shorter(utf8Prefix(longText, 1000));
        rows.push_back(
            {{"name", longText}, {"maxdmg", row}, {"hp", 1}, {"texture", shorter}, {"money", 0}, {"trail", shorter}});
    }
    server.answer("/api/players", rows.dump());
    server.answer("/api/news", nlohmann::json({{"title", longText}, {"value", longText}}).dump());
    Harness h(options());
    h.ownFolder.write("mods/long/long.kavrel", "name: long\ntitle: " + longText + "\ntext: " + std::string(40000, 'w'));
    h.m.game.isModLoader = true;
    h.m.modloader.load();
    waitForWorker(h);

    ASSERT_EQ(h.m.rest.cached_players.size(), 9u);
    for (const CachedPlayer& player : h.m.rest.cached_players) {
        EXPECT_EQ(player.name, utf8Prefix(longText, 32));
        EXPECT_EQ(player.texture, player.name);
        EXPECT_EQ(player.trail, player.name);
    }
    EXPECT_EQ(h.m.rest.getNewsTitle(), utf8Prefix(longText, 64));
    EXPECT_EQ(h.m.rest.getNewsValue(), utf8Fit(longText, 1024));
    // Stops the test here if the second tab is missing, since the lines below index it.
    ASSERT_EQ(h.m.modloader.modTabs.size(), 2u);
    EXPECT_EQ(h.m.modloader.modTabs[1].title, utf8Prefix(longText, 64));
    EXPECT_EQ(h.m.modloader.modTabs[1].text, std::string(128, 'w'));
}

TEST_F(Online, AHangingServerHoldsUpNeitherPlayNorQuitting) {
    server.setHanging(true);
    EXPECT_EQ(httpSend({.url = server.address(), .timeout = 50ms}).status, -1);

    // Held by pointer so that the destructor runs inside the measured time.
    auto h = std::make_unique<Harness>(options());
    const auto asked = [&](const char* path) {
        return std::ranges::count(server.requests(), path, &LoopbackServer::Request::path);
    };
    h->m.rest.insertPlayer(ada);
    // Both requests have to reach the server first; otherwise the Harness could be quick merely
    // because nothing was waiting yet.
    waitForNetwork([&] { return asked("/api/players") == 1 && asked("/api/create") == 1; });

    const auto start = std::chrono::steady_clock::now();
    h->show("mainmenu");
    h->clickButton("rank");
    h->waitForScreen("toprank");
    h.reset();
    // Stays under half of the default timeout, so neither opening the leaderboard nor the
    // destructor sat out a request.
    EXPECT_LT(std::chrono::steady_clock::now() - start, HttpRequest().timeout / 2);
    // Opening the leaderboard during a fetch does not start a second one.
    EXPECT_EQ(asked("/api/players"), 1);
}

TEST_F(Online, ARegistrationIsPostedAndItsPasswordIsNeverPrinted) {
    const std::pair<int, const char*> cases[] = {
        {200, "OK! You've been registered!"}, {409, "Error! Username already exist"}, {500, ""}};
    for (const auto& [status, banner] : cases) {
        server.answer("/api/create", "", status);
        Harness h(options());
        waitForWorker(h);
        h.m.rest.insertPlayer(ada);
        EXPECT_THAT(h.printed, Contains(AllOf(StartsWith("TO: "), HasSubstr("ada"))));
        // The password goes out in the request body checked below, but the printed copy of the
        // request must lack it.
        EXPECT_THAT(joined(h.printed), Not(HasSubstr("4711")));
        waitForWorker(h, "player insering...");
        EXPECT_THAT(h.printed, Contains(fmt::format("Response Code:\t{}", status)));
        EXPECT_EQ(h.m.message.info.title, banner);
        // The name is kept as typed and whatever the status, even 500, while the body carries it
        // in lower case.
        EXPECT_EQ(h.m.game.authorizedUsername, "Ada");
        // The body is compared as a whole string. That works because nlohmann::json sorts the keys
        // of an object by name.
        EXPECT_THAT(server.requests().back(),
                    FieldsAre("/api/create", "application/json",
                              R"({"autopass":"4711","hp":9.5,"maxdmg":12,"money":300,"name":"ada",)"
                              R"("texture":"kibo","trail":""})"));
    }
}

TEST_F(Online, ARegistrationThatCannotBeMadeSaysWhy) {
    // The temporary server is gone when this statement ends, so nothing listens at its address by
    // the time of the post.
    Harness refused({.settings = {.server = LoopbackServer().address(), .autopass = "4711"}});
    refused.m.rest.insertPlayer(ada);
    waitForWorker(refused, "player insering...");
    EXPECT_EQ(refused.m.message.info.title, "Failed to connect...");

    Harness h;
    h.m.rest.insertPlayer({.name = ""});
    EXPECT_EQ(h.printed.back(), "[Name is Empty...]");
    h.m.rest.insertPlayer({.name = "zq4"});
    EXPECT_EQ(h.m.message.info.title, "Stop stealing my name >_<");
    h.m.rest.insertPlayer(ada);
    // The three calls together give a single warning: the first two are turned down for their
    // names before the missing password matters.
    EXPECT_THAT(h.warned, ElementsAre(HasSubstr("KAVREL7_AUTOPASS")));
    EXPECT_EQ(h.m.game.authorizedUsername, "");
}

TEST(OnlineScreens, TheLoginFormTakesTenAcceptedCharacters) {
    Harness h;
    h.show("loginstate");
    // No field has been clicked yet, so these letters must not show up in the name.
    h.type("off");
    h.click({500, 280});
    // The Cyrillic letter and the exclamation mark are dropped, a to j fill the ten places, and k
    // and l find no room. Backspace then takes the j, which leaves abcdefghi.
    h.type("aя!bcdefghijkl");
    h.key("backspace");
    h.click({500, 380});
    h.click({500, 380});
    h.type("secret");
    h.key("backspace");
    h.clickButton("ok");
    h.wait(2);
    EXPECT_THAT(h.printed, Contains("abcdefghi has been logged!"));
    EXPECT_EQ(h.screen(), "loginstate");
}

TEST(OnlineScreens, TheRegistrationArrowsSelectOnlyUnlockedCharacters) {
    Harness h;
    h.m.roster.unlockCharacter("kibo");
    h.m.roster.currentCharacter = "predator";
    h.show("insertplayer");
    h.clickButton("insertPlayerLeft");
    // The clicks are counted: after six to the right predator is still selected, after nine it is
    // kibo. These numbers depend on where the two stand among the characters.
    for (int i = 0; i < 6; ++i) h.clickButton("insertPlayerRight");
    EXPECT_EQ(h.m.roster.currentCharacter, CharacterName("predator"));
    for (int i = 0; i < 3; ++i) h.clickButton("insertPlayerRight");
    EXPECT_EQ(h.m.roster.currentCharacter, CharacterName("kibo"));
    for (int i = 0; i < 7; ++i) h.clickButton("insertPlayerLeft");
    EXPECT_EQ(h.m.roster.currentCharacter, CharacterName("predator"));
}

}  // namespace
}  // namespace k7
