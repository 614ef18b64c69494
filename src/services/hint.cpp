/*
 * Keeps three lists of short-lived hints and draws them: text hints, image hints and info hints.
 * Each create method ends in `add`, which fixes the place and appends a record; the stack variants
 * first try to merge into a live record. The update methods age a list by one pass per call, so
 * only one of them should age a given list in a frame. Records leave a list when their passes run
 * out, or for text hints through `removeAll`.
 */
#include "services/hint.hpp"

#include <algorithm>

#include "frame/game.hpp"
#include "platform/strings.hpp"
#include "services/bio.hpp"

namespace k7 {
namespace {

/// Merges the text into the stack's live hint, if there is one.
bool absorb(Hint::List& list, std::string_view stackTag, const std::string& tag) {
    // Unstacked hints carry an empty stack tag, so callers need to pass a non-empty one, or the
    // first unstacked hint would match.
    const auto found = std::ranges::find(list, stackTag, &Hint::Record::stackTag);
    if (found == list.end()) return false;
    // With "5" on show, "3" makes it 8, and a shown text that is no number counts as 0. The
    // lifetime is not reset, so merging does not keep a hint up longer.
    const auto added = parseNumber(tag);
    (*found)->tag = added ? num(parseNumber((*found)->tag).value_or(0) + *added) : tag;
    return true;
}

/// One ageing pass; `early` drops a hint that many passes sooner.
void age(Hint::List& list, int early = 0) {
    // Ageing comes before the test: with a total of 100 a hint goes in the 101st pass, or in the
    // 100th when `early` is 1.
    for (const auto& hint : list) ++hint->lifetime;
    std::erase_if(list, [early](const auto& hint) { return hint->lifetime + early > hint->totalTime; });
}

}  // namespace

// The returned reference points into a shared record, so it survives growth of the list, but not
// the removal of the hint.
Hint::Record& Hint::add(List& list, std::string tag, int totalTime, HintStyle style, std::string_view measured) {
    double x = style.x ? *style.x : m.text.centerCalculatorX(measured, style.font);
    // A long text near the right edge moves in, to stay on the screen. The map's hints, in map places, have no text.
    if (!measured.empty()) x = std::min(x, win_w - 16 - m.text.calculatorW(measured, style.font));
    // Counts the text hints whichever list is being filled: with two of them alive the new hint
    // starts at 304.
    const double y = style.y.value_or(240 + 32 * std::ssize(allHints));
    return *list.emplace_back(std::make_shared<Record>(Record{std::move(tag), totalTime, x, y, style}));
}

void Hint::createHint(std::string tag, int totalTime, HintStyle style) {
    // A given height is moved down as well, by 48 for each live text hint: 100 becomes 196 when
    // two are up.
    if (style.y) *style.y += 48 * std::ssize(allHints);
    // The tag is copied rather than moved, because the lookup in the same call still reads it.
    add(allHints, tag, totalTime, style, m.bio.locale(tag));
}

void Hint::createHintStack(std::string_view stackTag, std::string tag, int totalTime, HintStyle style) {
    if (absorb(allHints, stackTag, tag)) return;
    createHint(std::move(tag), totalTime, style);
    allHints.back()->stackTag = stackTag;
}

void Hint::createHintPlainText(std::string tag, int totalTime, HintStyle style) {
    // Fixing the height here keeps plain texts out of the stacking in `add`.
    style.y = style.y.value_or(240);
    add(allHints, tag, totalTime, style, tag).border = false;
}

void Hint::createInfoHint(std::string tag, int totalTime, HintStyle style) {
    add(allInfoHints, tag, totalTime, style, m.bio.locale(tag));
}

void Hint::createImageHint(std::string tag, Image texture, int totalTime, HintStyle style) {
    Record& hint = add(allImageHints, tag, totalTime, style, m.bio.locale(tag));
    hint.texture = std::move(texture);
    // Shifts the default place right to make room for the picture, which `draw` puts left of the
    // caption.
    if (!style.x) hint.x += 64;
}

void Hint::createImageHintStack(std::string_view stackTag, std::string tag, Image texture, int totalTime,
                                HintStyle style, std::string_view prefix) {
    if (absorb(allImageHints, stackTag, tag)) return;
    // The prefix becomes part of the stored tag and of the key looked up. A later text that is no
    // number replaces both.
    createImageHint(std::string(prefix) + tag, std::move(texture), totalTime, style);
    allImageHints.back()->stackTag = stackTag;
}

void Hint::createImageHintMarker(std::string tag, Image texture, int totalTime, HintStyle style) {
    createImageHint(std::move(tag), std::move(texture), totalTime, style);
    allImageHints.back()->marker = true;
}

void Hint::glide(List& list, double seconds, double y) {
    // A fresh tween every frame takes the last one over, so the glide slows down as it nears its height.
    for (const auto& hint : list) m.game.flux.to(hint, seconds, {{hint->y, y}});
    age(list);
}

void Hint::update() {
    glide(allHints, 1, 64);
    glide(allImageHints, 3, 64);
    age(allInfoHints);
}

void Hint::staticUpdate() {
    age(allHints, 1);
}

void Hint::gamemapUpdate(double explorerY) {
    // Heights here are in map places, so the target follows the avatar.
    glide(allImageHints, 3, explorerY - 320);
}

void Hint::draw() const {
    for (const auto& hint : allHints) {
        const TextStyle style{hint->style.font, hint->style.color};
        if (!hint->border) {
            m.text.drawTextWithoutBorder(hint->tag, hint->x, hint->y, style.font);
        } else if (hint->style.bg) {
            m.text.drawBorderTextWithBgHint(m.bio.locale(hint->tag), hint->x, hint->y, style);
        } else {
            m.text.drawBorderText(hint->tag, hint->x, hint->y, style);
        }
    }
    for (const auto& hint : allImageHints) {
        const double w = hint->texture.w();
        if (hint->marker) {
            // For a picture 64 wide, the marker spans x - 48 to x - 16 with its caption at x. At
            // full size it spans x - 128 to x - 64, with the caption at x - 32.
            m.graphics.draw(hint->texture, hint->x - w / 2 - 16, hint->y, {.sx = 0.5, .sy = 0.5});
        } else {
            m.graphics.draw(hint->texture, hint->x - 2 * w, hint->y);
        }
        m.text.drawBorderText(m.bio.locale(hint->tag), hint->x - (hint->marker ? 0 : 32), hint->y,
                              {hint->style.font, palette::terracotta});
    }
    for (const auto& hint : allInfoHints) {
        m.text.drawBorderTextWithBgHint(hint->tag, hint->x, hint->y, {hint->style.font, hint->style.color});
    }
}

}  // namespace k7
