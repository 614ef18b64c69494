/*
 * Turns the service's answers, which RestWorkers leaves in its channels as text, into leaderboard
 * rows, console lines and banners, and turns a registration into a JSON body that goes out through
 * the same workers. update() drives this: each call takes at most one answer of a kind and does
 * not wait for one. Answers are untrusted in shape, so they are read through field() and
 * textForm(), and a missing or mistyped value drops its row or news item instead of throwing.
 */
#include "extras/rest.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "extras/console.hpp"
#include "extras/restWorkers.hpp"
#include "extras/settings.hpp"
#include "frame/game.hpp"
#include "platform/platform.hpp"
#include "platform/strings.hpp"
#include "services/data.hpp"
#include "services/message.hpp"

namespace k7 {
namespace {

// A value from the server is never copied or dumped: both recurse as deep as it is nested.
using Json = nlohmann::json;

Json decode(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value. It is no array and has
    // no fields, so the callers' checks turn it away.
    return Json::parse(text, nullptr, false);
}

std::string encode(const Json& value) {
    // The default handler would throw on invalid UTF-8, which a typed name may hold; this one
    // writes a replacement character.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

/// Null when the key is missing, or when this is no object.
const Json& field(const Json& object, const char* key) {
    // Static, because a reference to it is returned. The other result points into `object`, which
    // must therefore outlive it.
    static const Json missing;
    const auto found = object.find(key);
    return found == object.end() ? missing : *found;
}

/// Null and false count as lacking.
std::optional<std::string> textForm(const Json& value) {
    // A number is not equal to false here, so a count of 0 still gives a text.
    if (value.is_null() || value == false) return {};
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number()) return num(value.get<double>());
    // An array or object gives just its type's name, such as "array", so its depth does not
    // matter.
    return value.is_boolean() ? "true" : value.type_name();
}

/// A whole number is sent without a point.
Json number(double value) {
    // 250.0 becomes 250, and 0.5 stays as it is. The bound keeps the cast within range; NaN and
    // infinity fail the test and stay doubles, which dump writes as null.
    return value == std::floor(value) && std::abs(value) < 1e15 ? Json(static_cast<long long>(value)) : Json(value);
}

/// Other players choose these texts. A line break would write over the rows below, and a name longer than its plate
/// can show would only be shrunk out of sight, at the price of every frame.
std::string oneLine(std::string_view text, std::size_t characters) {
    std::string line(utf8Prefix(text, characters));
    std::ranges::replace(line, '\n', ' ');
    return line;
}

constexpr std::size_t nameCharacters = 32, newsTitleCharacters = 64, newsValueBytes = 1024;

std::optional<CachedPlayer> toPlayer(const Json& row) {
    const Json &name = field(row, "name"), &texture = field(row, "texture"), &trail = field(row, "trail");
    const Json &maxDmg = field(row, "maxdmg"), &hp = field(row, "hp"), &money = field(row, "money");
    // A missing key arrives as null, so it fails these checks too. They must come before the reads
    // below, since get_ref throws on another type.
    if (!name.is_string() || !texture.is_string() || !trail.is_string()) return {};
    if (!maxDmg.is_number() || !hp.is_number() || !money.is_number()) return {};
    return CachedPlayer{.name = oneLine(name.get_ref<const std::string&>(), nameCharacters),
                        .maxDmg = maxDmg,
                        .hp = hp,
                        .texture = oneLine(texture.get_ref<const std::string&>(), nameCharacters),
                        .money = money,
                        .trail = std::string(utf8Prefix(trail.get_ref<const std::string&>(), nameCharacters))};
}

}  // namespace

Rest::Rest(Modules& modules, const Settings& settings)
    : Module(modules), autopass_(settings.autopass), workers_(std::make_unique<RestWorkers>(settings.server)) {}

// Defined here, where RestWorkers is a complete type; the header only declares it, and unique_ptr
// needs the whole type to delete it.
Rest::~Rest() = default;

void Rest::createThread() {
    // An empty list is also what makes update() accept a leaderboard answer again.
    cached_players.clear();
    workers_->startFetch();
}

void Rest::update() {
    while (const auto line = workers_->log.pop()) m.platform.print(*line);
    // Tried on each update, so that a registration queued behind a running one gets its turn.
    workers_->startInsert();
    if (cached_players.empty()) takePlayers();
    takeInsertCode();
    if (cached_news_title_.empty()) takeNews();
}

void Rest::takePlayers() {
    if (const auto text = workers_->playersData.pop()) {
        initPlayers(*text);
        m.platform.print(*text);
    }
    if (const auto text = workers_->playersCount.pop()) {
        // The decoded value is a temporary that lasts until `count` is set; textForm has made its
        // own string by then.
        if (const auto count = textForm(field(decode(*text), "count"))) m.platform.print("total players: " + *count);
    }
}

void Rest::takeInsertCode() {
    const auto code = workers_->insertCode.pop();
    if (!code) return;
    // Every code is printed, but only the three below raise a banner.
    m.platform.print(fmt::format("KOD: {}", *code));
    if (code == 200) m.message.init("OK! You've been registered!");
    if (code == 409) m.message.init("Error! Username already exist");
    if (code == -1) m.message.init("Failed to connect...");
}

void Rest::takeNews() {
    const auto text = workers_->newsData.pop();
    if (!text) return;
    const Json news = decode(*text);
    const auto title = textForm(field(news, "title")), value = textForm(field(news, "value"));
    // Nothing is cached unless both are there, so the title stays empty and update() goes on
    // looking for news.
    if (!title || !value) return;
    cached_news_title_ = utf8Prefix(*title, newsTitleCharacters);
    cached_news_value_ = utf8Fit(*value, newsValueBytes);
    m.console.pool("Welcome to kavrel7!", palette::paleBlue);
    m.console.pool(cached_news_title_, palette::paleBlue);
    m.console.pool(cached_news_value_, palette::paleBlue);
}

void Rest::initPlayers(std::string_view text) {
    // Cleared before decoding, so a malformed answer leaves an empty leaderboard rather than the
    // old one.
    cached_players.clear();
    const Json rows = decode(text);
    if (!rows.is_array()) return;
    for (const Json& row : rows) {
        // A bad row is skipped by itself, and the rows around it are kept.
        if (auto player = toPlayer(row)) cached_players.push_back(std::move(*player));
    }
}

void Rest::insertPlayer(const CachedPlayer& player) {
    if (player.name.empty()) return m.platform.print("[Name is Empty...]");
    if (player.name == "zq4") return m.message.init("Stop stealing my name >_<");
    if (autopass_.empty()) return m.platform.warn("cannot register: KAVREL7_AUTOPASS must be set to 4 digits");

    // Pairs that start with a string make a JSON object. The name is sent in lower case, "Nova" as
    // "nova", while authorizedUsername keeps the player's spelling.
    Json newPlayer{{"name", lowerCase(player.name)}, {"maxdmg", number(player.maxDmg)}, {"hp", number(player.hp)},
                   {"texture", player.texture},      {"money", number(player.money)},   {"trail", player.trail}};
    m.platform.print("TO: " + encode(newPlayer));
    newPlayer["autopass"] = autopass_;  // Only now, so that it is never printed.
    workers_->playerToJson.push(encode(newPlayer));
    workers_->startInsert();

    m.game.authorizedUsername = player.name;
    m.data.saveData();
}

}  // namespace k7
