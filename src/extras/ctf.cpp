/*
 * Plays a small capture-the-flag puzzle inside the console, with a pretend file tree in constant
 * tables and its progress in Console::ctf. While ctfMode is set, the console looks words up in
 * this table. The player moves with cd, lists with ls and reads with cat; one file yields the key,
 * and handing that key to pass sets isFinishedCTF, which unlocks the ctf command. Leaving resets
 * the directory but keeps that success.
 */
#include "extras/ctf.hpp"

#include <fmt/core.h>

#include <algorithm>

#include "extras/commands.hpp"
#include "extras/console.hpp"
#include "frame/game.hpp"
#include "platform/random.hpp"
#include "platform/strings.hpp"
#include "services/audio.hpp"

namespace k7 {
namespace {

// Names must be unique across directories: ctf_cat takes the first match by name and checks its
// directory afterwards, so a second file of the same name could not be reached.
struct File {
    std::string_view directory, name;
    /// Empty for the file that holds the key.
    std::string_view content = {};
};

constexpr std::string_view ctf_directories[] = {"characters", "files"};
constexpr File files[] = {
    {.directory = "characters", .name = "predator.txt", .content = "hello, but im not a flag"},
    {.directory = "characters", .name = "observer.txt"},
    {.directory = "files", .name = "flag.txt", .content = "i supposed to be a flag, but im not"},
};

void sayMissing(Modules& m, std::string_view name) {
    m.console.pool(fmt::format("{} doesn't exist", name));
}

void ctf_help(Modules& m, std::string_view) {
    listCommands(m, allCtfCommands());
}

void ctf_exit(Modules& m, std::string_view) {
    // Clearing the mode makes the ordinary commands answer again from the next line.
    m.console.ctf.ctfMode = false;
    m.console.ctf.currentDirectory = "/";
    m.console.cursor = ">>";
    m.console.pool("Goodbye!", palette::terracotta);
}

void ctf_info(Modules& m, std::string_view) {
    m.console.pool("Hello. This is ctf tournament called kctf7. Total here 11 lvl, try to beat it!",
                   palette::greyGreen);
}

void ctf_ls(Modules& m, std::string_view) {
    const std::string& here = m.console.ctf.currentDirectory;
    if (here == "/") {
        for (const std::string_view directory : ctf_directories) m.console.pool(directory);
    }
    for (const File& file : files) {
        // No file lies in "/", so at the top only the directories are listed.
        if (file.directory == here) m.console.pool(file.name, palette::terracotta);
    }
}

void ctf_cd(Modules& m, std::string_view name) {
    const bool isUp = name == "..";
    // The name is checked against the whole list and not against the current place, so "cd files"
    // also works from within characters. The tree is one level deep, which is why ".." can lead
    // straight to "/".
    if (!isUp && std::ranges::count(ctf_directories, name) == 0) return sayMissing(m, name);
    m.console.ctf.currentDirectory = isUp ? "/" : name;
    m.console.pool(fmt::format("moved to /{}", isUp ? "" : name));
}

void ctf_cat(Modules& m, std::string_view name) {
    const Ctf& ctf = m.console.ctf;
    if (ctf.currentDirectory == "/") return m.console.pool("usage: cat [filename.txt] ");
    const auto file = std::ranges::find(files, name, &File::name);
    if (file == std::end(files) || file->directory != ctf.currentDirectory) return sayMissing(m, name);
    // The key is settled at run time and cannot stand in the constant table, so empty content
    // means the key is printed instead.
    m.console.pool(file->content.empty() ? ctf.ctfKey : file->content);
}

void ctf_pass(Modules& m, std::string_view answer) {
    Ctf& ctf = m.console.ctf;
    if (ctf.isFinishedCTF) return m.console.pool("You already passed a CTF!");
    // The answer must equal the whole key, case included. isFinishedCTF is tested first, so the
    // sound plays for the first success alone.
    if (answer != ctf.ctfKey) return m.console.pool("Wrong flag. Keep digging.");
    m.console.pool("Congrats! You passed a CTF!");
    ctf.isFinishedCTF = true;
    m.audio.playSound("ctf");
}

void ctf_ctf(Modules& m, std::string_view argument) {
    if (!m.console.ctf.isFinishedCTF) return m.console.pool("You need to finish CTF to use this cmd.");
    // The argument is read after the check for success, so before that even a valid number gets
    // the refusal.
    const auto n = parseNumber(argument);
    if (!n) return m.console.pool("Type ctf [number]");
    m.audio.playSoundById(*n);
    m.console.pool(num(*n) + " playing...");
}

constexpr Command commands[] = {
    {"help", ctf_help}, {"info", ctf_info}, {"ls", ctf_ls},       {"cd", ctf_cd},     {"cat", ctf_cat},
    {"pass", ctf_pass}, {"ctf", ctf_ctf},   {"clear", cmd_clear}, {"exit", ctf_exit},
};

}  // namespace

// Tops the key up to keyLength: 10 characters given means 30 drawn, none means all 40, and a key
// of 40 or more stays as it is. The same seed and the same given part lead to the same key. The
// game's seed must be set before this is built.
Ctf::Ctf(const Modules& m, std::string key) : ctfKey(std::move(key)) {
    // A generator of its own, so that a seed plays the same game with a given key and with a drawn one.
    Random random(~m.game.seed);
    while (ctfKey.size() < keyLength) ctfKey += random.pick(keyAlphabet);
}

Commands allCtfCommands() {
    return commands;
}

}  // namespace k7
