// The two scripted scenes: the bats' keeper, and the spectator at the end of the path of peace.

#include "leftover/cast/sprites.hpp"
#include "leftover/menu/menu.hpp"

namespace k7::arcade {
namespace {

struct Line {
    const char* text;
    const char* title = "";
};
using Lines = std::array<Line, 4>;

constexpr Lines keeperLines{{
    {"Someone keeps killing my pets. Every night there is one more empty cage."},
    {"I miss my little Fang the most. He slept in my hat."},
    {"It was you. Murderer! And what for? So that you can have every achievement?"},
    {"Fly along, then. Karma is slow, but it will catch up with you."},
}};

constexpr Lines spectatorLines{{
    {"All those steps. Do you really want to go through with this?", "spectator"},
    {"Then I shall remember your choices as those of a hero.", "spectator"},
    {"I have a past of my own. I am n0t pr0ud of it.", "spec7at0r"},
    {"Take off the boots. Renounce violence, and be at peace.", "spectator"},
}};

// The lines are taken by value and so live in the coroutine's own frame across the waits; the box
// is only pointed to and must outlive the script. Four lines take 1 + 4 * 4 = 17 seconds.
Script say(DialogBox* box, Lines lines) {
    co_await wait(1);
    for (const Line& line : lines) {
        box->show({.text = line.text, .title = line.title});
        co_await wait(4);
    }
    box->close();
}

}  // namespace

void Menu::startDialogueScene() {
    chronoTimer.destroy();
    chronoTimer.script(dialogueScene());
}

// Progress is set only after the last line, so a scene cancelled midway does not count as done.
// Saving comes last to include the flag.
Script Menu::dialogueScene() {
    co_await say(&dialogManager, keeperLines);
    state = State::map;
    player.progress.lvl3 = true;
    data.saveGame();
}

void Menu::updateDialogueScene(double dt) {
    dialogManager.update(dt);
}

// Only completes the typing; the script still waits its full four seconds per line.
void Menu::completeLine(std::string_view key) {
    if (key == "return") dialogManager.finishTyping();
}

void Menu::level3() const {
    graphics.draw(dialogue_texture, 0, 0);
    dialogManager.draw(graphics);
}

void Menu::startPeaceScene() {
    chronoTimer.script(peaceScene());
}

// Ends 18 seconds after it starts: 17 for the lines and one more of silence. The flags are set
// before saving so that the save holds them.
Script Menu::peaceScene() {
    co_await say(&dialogManager, spectatorLines);
    co_await wait(1);
    state = State::peaceMap;
    player.alternativeEnding = true;
    player.alternativeCounter = peaceSteps;
    isPeaceGrid = true;
    audiolib.fountain.play();
    player.peaceEnd = true;
    data.saveGame();
}

void Menu::updatePeaceScene(double dt) {
    collectable.isVisibleDialog = true;
    dialogManager.update(dt);
}

void Menu::peace() const {
    graphics.fillRect({0, 0, sizeOfScreen, sizeOfScreen}, white);
}

}  // namespace k7::arcade
