/*
 * Damages a valid mod descriptor and valid server answers at random, and checks that the game ends
 * up with sound data or with none. Both tests loop over rounds(), draw their texts from mutated()
 * with a fixed seed, and load each text through the real modloader or the real Rest client.
 * SCOPED_TRACE prints the damaged descriptor or player list when a check fails. The counts at the
 * end of each test guard the test itself: they fail if the damage spoils everything or nothing.
 */
#include <cmath>
#include <cstdlib>

#include "battle/enemy/enemy.hpp"
#include "extras/extrasSupport.hpp"
#include "extras/loopbackServer.hpp"
#include "extras/modloader.hpp"
#include "frame/game.hpp"
#include "platform/random.hpp"

// Damaged descriptors and server answers. KAVREL7_FUZZ_ROUNDS raises the number of rounds.

namespace k7 {
namespace {

int rounds() {
    const char* given = std::getenv("KAVREL7_FUZZ_ROUNDS");
    // Text that is no number gives 0; with no rounds the closing counts fail, so a mistyped value
    // does not pass unnoticed.
    return given ? std::atoi(given) : 100;
}

/// Drawing is slow, so only some rounds are looked at.
bool isDrawn(int round) {
    return round % 50 == 0;
}

// Makes one to three edits, each on the result of the one before. The position is drawn anew from
// the current size, so it stays within the text after an erase. Edits work on bytes and may split
// a UTF-8 character.
std::string mutated(std::string text, Random& random) {
    static constexpr std::string_view pieces[] = {":", "\n", "\r",   "../",   "/",  "\"", "\\u0000", "[",  "{", "}",
                                                  ",", "-",  "e308", "1e999", ".5", "я",  "null",    "[]", "%s"};
    for (int edits = random.integer(1, 3); edits > 0; --edits) {
        const auto at = static_cast<std::size_t>(random(0, static_cast<double>(text.size())));
        const auto length = static_cast<std::size_t>(random(1, 12));
        switch (random.integer(0, 4)) {
            case 0:
                text.erase(at, length);
                break;
            case 1:
                text.replace(at, 1, 1, static_cast<char>(random.integer(0, 255)));
                break;
            case 2:
                text.insert(at, random.pick(pieces));
                break;
            case 3:
                text.insert(at, text.substr(at, length));
                break;
            default:
                // The cube makes a few runs long: length 2 inserts 8 characters, length 10 inserts
                // 1000.
                text.insert(at, length * length * length, random.pick("9 aW["));
        }
    }
    return text;
}

TEST(Mutation, ADamagedDescriptorGivesASoundEnemyOrNone) {
    Harness h;
    h.m.game.isModLoader = true;
    h.show("modload");
    const std::string path = "mods/basketball/basketball.kavrel";
    const std::string descriptor = readFile(h.platform.assetRoot + "/" + path).value();
    const std::size_t builtIn = h.m.enemy.mobBuffer.size();
    Random random(1);
    int loaded = 0;
    for (int round = 0; round < rounds(); ++round) {
        const std::string text = mutated(descriptor, random);
        SCOPED_TRACE(text);
        h.ownFolder.write(path, text);
        h.printed.clear();
        h.m.modloader.load();
        if (isDrawn(round)) h.shot();

        const auto& types = h.m.enemy.mobBuffer;
        const auto type = std::ranges::find(types, true, &EnemyType::isMod);
        ASSERT_EQ(h.m.modloader.modTabs.size(), 1u);
        // A round may add one modded enemy to the built-in ones. A leftover from the round before
        // would make the count too high.
        ASSERT_EQ(types.size(), builtIn + (type != types.end()));
        if (type == types.end()) continue;
        ++loaded;
        ASSERT_TRUE(type->res);
        // NaN fails the first comparison, and infinity the second, because its fmod is NaN. What
        // passes is a finite whole number from 1 up.
        for (const double stat : {type->health, type->maxDamage}) ASSERT_TRUE(stat >= 1 && std::fmod(stat, 1) == 0);
    }
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, rounds());
}

TEST(Mutation, DamagedServerAnswersGiveSoundRowsOrNone) {
    const std::string players = R"([{"name":"ada","maxdmg":12,"hp":9,"texture":"kibo","money":300,"trail":"Default"},)"
                                R"({"name":"bob","maxdmg":1.5,"hp":20,"texture":"drone","money":0,"trail":""}])";
    LoopbackServer server;
    Harness h;
    h.show("toprank");
    Random random(2);
    int withRows = 0, withNews = 0;
    for (int round = 0; round < rounds(); ++round) {
        const std::string text = mutated(players, random);
        SCOPED_TRACE(text);
        server.answer("/api/players", text);
        server.answer("/api/players/count", mutated(R"({"count":2})", random));
        server.answer("/api/news", mutated(R"({"title":"Oil is up","value":"and so is coffee"})", random));

        // A client takes news only once, so every round has its own.
        Rest rest(h.m, {.server = server.address()});
        rest.createThread();
        // The wait below looks for a printed line, and one left from an earlier round would end it
        // at once.
        h.printed.clear();
        waitForNetwork([&] {
            rest.update();
            return std::ranges::count(h.printed, "rest connecting...") > 0;
        });
        withRows += !rest.cached_players.empty();
        withNews += !rest.getNewsTitle().empty();
        for (const CachedPlayer& row : rest.cached_players) {
            // An inserted piece can turn 12 into 121e999, which is too large for a double.
            for (const double stat : {row.maxDmg, row.hp, row.money}) ASSERT_TRUE(std::isfinite(stat));
        }
        for (const std::string& line : h.consoleLines()) ASSERT_LE(line.size(), 80u);

        // Counts the rounds that had rows, not all rounds, so the first, the 51st and so on are
        // drawn. The check for empty rows is still needed, since withRows keeps its value through
        // a round without any.
        if (!isDrawn(withRows - 1) || rest.cached_players.empty()) continue;
        h.m.rest.cached_players = rest.cached_players;
        for (const Gamestate screen : {Gamestate("toprank"), Gamestate("playerview")}) {
            h.show(screen);
            h.shot();
        }
    }
    EXPECT_GT(withRows, 0);
    EXPECT_GT(withNews, 0);
    EXPECT_LT(withRows, rounds());
}

}  // namespace
}  // namespace k7
