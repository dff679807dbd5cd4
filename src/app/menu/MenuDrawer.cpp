/*
 * Draws one frame of the menu in two passes through the text drawer. First it gathers every
 * rectangle into fixed arrays and sends them in one drawRectangles call: the dim, the panel, the
 * focus highlight and marker, the rules over set headings, and each slider's track, fill and knob.
 * Then it draws each line of text where the layout places it. Positions come only from the layout,
 * and values come from the menu's formatValue and formatPrompt, which write into the drawer's own
 * buffers just before the drawBlock that uses them. placedText turns framebuffer pixels into the
 * text drawer's height-relative style. drawLevelsRow draws Levels rows, greying unplayable ones
 * and shortening them with fitted.
 */
#include "app/menu/MenuDrawer.h"

#include "core/Translation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

constexpr Rgba panelColor{16, 20, 28, 230};
constexpr Rgba clear{0, 0, 0, 0};
constexpr Rgba titleColor{255, 255, 255, 255};
constexpr Rgba labelColor{230, 230, 230, 255};
constexpr Rgba valueColor{255, 226, 140, 255};
constexpr Rgba refusalColor{255, 110, 90, 255};
constexpr Rgba trackColor{255, 255, 255, 70};
constexpr Rgba knobColor{245, 245, 245, 255};
constexpr Rgba greyedColor{140, 140, 140, 255};

// A level's name starts this many of its text sizes in from its set's, under the heading.
constexpr float levelIndentOfText = 1.0f;
// The rule over a set's heading, in its text sizes; never thinner than a pixel.
constexpr float ruleOfText = 1.0f / 16.0f;
constexpr const char* ellipsis = "\xE2\x80\xA6";

// A style that puts a single line of `textPixels` against `anchor` at x = `anchorX`, centred on
// `centreY` (framebuffer pixels): the text drawer takes fractions of the height from its own anchors.
TextBlockStyle placedText(const MenuLayout& layout, float textPixels, Anchor anchor, float anchorX,
                          float centreY) {
    // Every offset and the glyph size are divided by the height, never the width. On a 1600 by
    // 1000 frame, 24-pixel text gives glyphSize 0.024, a centre at y 300 gives offsetY -0.2, and a
    // right anchor at x 1500 gives offsetX -0.1.
    const auto width = static_cast<float>(layout.framebufferWidth);
    const auto height = static_cast<float>(layout.framebufferHeight);
    TextBlockStyle style;
    style.glyphSize = textPixels / height;
    style.anchor = anchor;
    style.margin = 0.0f;
    style.padding = 0.0f;
    style.offsetY = (centreY - height * 0.5f) / height;
    switch (anchor) {
        case Anchor::Right:
            style.offsetX = (anchorX - width) / height;
            break;
        case Anchor::Centre:
            style.offsetX = (anchorX - width * 0.5f) / height;
            break;
        // Left, and any anchor not listed, measures x from the frame's left edge.
        default:
            style.offsetX = anchorX / height;
            break;
    }
    return style;
}

float centreX(const PixelRect& rect) { return rect.x + rect.width * 0.5f; }
float centreY(const PixelRect& rect) { return rect.y + rect.height * 0.5f; }

}  // namespace

void MenuDrawer::draw(TextRenderer& text, const Menu& menu, const MenuLayout& layout) {
    // Nothing is drawn for a zero-sized framebuffer or for a layout made for another page, since
    // that layout's places would not match menu.items().
    if (layout.framebufferWidth <= 0 || layout.framebufferHeight <= 0 || layout.page != menu.page()) {
        return;
    }
    const std::vector<MenuItem>& items = menu.items();
    text.beginDrawing(layout.framebufferWidth, layout.framebufferHeight);

    // The count restarts each frame, so the arrays hold only this frame's rectangles; the dim goes
    // in first so everything after it draws over it.
    rectangleCount = 0;
    addRectangle({0.0f, 0.0f, static_cast<float>(layout.framebufferWidth),
                  static_cast<float>(layout.framebufferHeight)},
                 menuDimColor);
    addRectangle(layout.panel, panelColor);
    // The focus can be scrolled out of the window, and then neither highlight nor marker is drawn.
    if (layout.shows(menu.focusedItem())) {
        const MenuItemPlace& focused = layout.place(menu.focusedItem());
        addRectangle(focused.row, menuHighlightColor);
        addRectangle(focused.marker, menuMarkerColor);
    }
    for (size_t index = layout.firstShownItem; index < layout.endShownItem; ++index) {
        // The first row shown gets no rule even when it is a heading.
        if (index > layout.firstShownItem && items[index].kind == MenuItemKind::LevelsRow &&
            menu.levelRows()[items[index].levelsRow].kind == LevelsRowKind::Set) {
            // A rule over a set's heading parts it from the levels of the set above.
            const PixelRect& row = layout.place(index).row;
            addRectangle(
                {row.x, row.y, row.width, std::max(1.0f, std::round(layout.itemTextPixels * ruleOfText))},
                trackColor);
        }
        if (items[index].kind != MenuItemKind::Slider) {
            continue;
        }
        const MenuItemPlace& place = layout.place(index);
        const MenuSlider& slider = items[index].slider;
        // The fill is the track's width times the value's fraction, rounded to whole pixels: a
        // 200-pixel track at volume 42 fills 84 pixels.
        const double fraction = sliderFraction(slider, sliderValue(slider, menu.values()));
        PixelRect filled = place.sliderTrack;
        filled.width = std::round(filled.width * static_cast<float>(fraction));
        addRectangle(place.sliderTrack, trackColor);
        addRectangle(filled, menuSliderFillColor);
        addRectangle(sliderKnob(place, fraction), knobColor);
    }
    // All rectangles go out in one call before any text, so labels and values draw on top of bars
    // and tracks.
    text.drawRectangles(rectangles.data(), colors.data(), rectangleCount);

    text.drawBlock(menuPageTitle(menu.page()),
                   placedText(layout, layout.titleTextPixels, Anchor::Centre, centreX(layout.title),
                              centreY(layout.title)),
                   clear, titleColor);
    if (layout.moreAbove() || layout.moreBelow()) {
        // Arrows at the title's right end: more rows above or below those shown.
        const char* arrows = layout.moreAbove()
                                 ? (layout.moreBelow() ? "\xE2\x86\x91\xE2\x86\x93" : "\xE2\x86\x91")
                                 : "\xE2\x86\x93";  // up and down arrows
        // The arrows are right-aligned to the first shown row's value edge, so they sit in the
        // values' column.
        const MenuItemPlace& shown = layout.place(layout.firstShownItem);
        text.drawBlock(
            arrows,
            placedText(layout, layout.itemTextPixels, Anchor::Right, shown.valueRight, centreY(layout.title)),
            clear, valueColor);
    }
    for (size_t index = layout.firstShownItem; index < layout.endShownItem; ++index) {
        const MenuItemPlace& place = layout.place(index);
        const float rowCentre = centreY(place.row);
        if (items[index].kind == MenuItemKind::LevelsRow) {
            drawLevelsRow(text, menu, layout, index);
            continue;
        }
        // A button has no value, so its label is centred in the row.
        if (items[index].kind == MenuItemKind::Button) {
            text.drawBlock(
                translated(items[index].label),
                placedText(layout, layout.itemTextPixels, Anchor::Centre, centreX(place.row), rowCentre),
                clear, labelColor);
            continue;
        }
        text.drawBlock(translated(items[index].label),
                       placedText(layout, layout.itemTextPixels, Anchor::Left, place.labelLeft, rowCentre),
                       clear, labelColor);
        // formatValue fills the drawer's value buffer, which the next row refills once this one is
        // drawn.
        menu.formatValue(index, value, sizeof value);
        text.drawBlock(value,
                       placedText(layout, layout.itemTextPixels, Anchor::Right, place.valueRight, rowCentre),
                       clear, valueColor);
    }
    menu.formatPrompt(prompt, sizeof prompt);
    // An empty prompt means no row waits for a key, and then no refusal is drawn either.
    if (prompt[0] != '\0') {
        // The refusal above the prompt, or the prompt alone in the middle.
        const PixelRect& notice = layout.notice;
        const bool refused = !menu.refusal().empty();
        // With a refusal, the prompt goes at three quarters of the notice's height and the refusal
        // at one quarter; without one, the prompt is centred.
        const float lineCentre = refused ? notice.y + notice.height * 0.75f : centreY(notice);
        text.drawBlock(
            prompt, placedText(layout, layout.noticeTextPixels, Anchor::Centre, centreX(notice), lineCentre),
            clear, labelColor);
        if (refused) {
            text.drawBlock(menu.refusal(),
                           placedText(layout, layout.noticeTextPixels, Anchor::Centre, centreX(notice),
                                      notice.y + notice.height * 0.25f),
                           clear, refusalColor);
        }
    }
    text.endDrawing();
}

void MenuDrawer::drawLevelsRow(TextRenderer& text, const Menu& menu, const MenuLayout& layout, size_t index) {
    const LevelsPageRow& row = menu.levelRows()[menu.items()[index].levelsRow];
    const MenuItemPlace& place = layout.place(index);
    const float rowCentre = centreY(place.row);
    // Level rows start one text size further in than set headings: at 24-pixel text, 24 pixels
    // past labelLeft.
    const float left = place.labelLeft +
                       (row.kind == LevelsRowKind::Level ? levelIndentOfText * layout.itemTextPixels : 0.0f);
    // For an unplayable row the value is the reason, which is joined onto the name's line instead
    // of sitting at the right edge.
    menu.formatValue(index, value, sizeof value);
    if (!row.brokenReason.empty()) {
        // The name and why, greyed, on one line as far as the row goes.
        char line[sizeof cut];
        // snprintf cuts the joined text to the buffer, and fitted then shortens it to the row's
        // width, from the indented start to the values' right edge.
        std::snprintf(line, sizeof line, "%s \xE2\x80\x94 %s", row.name.c_str(), value);  // em dash
        text.drawBlock(fitted(text, layout, line, place.valueRight - left),
                       placedText(layout, layout.itemTextPixels, Anchor::Left, left, rowCentre), clear,
                       greyedColor);
        return;
    }
    // Headings draw in the title colour and levels in the label colour, each with its value
    // right-aligned in the value colour.
    text.drawBlock(row.name, placedText(layout, layout.itemTextPixels, Anchor::Left, left, rowCentre), clear,
                   row.kind == LevelsRowKind::Set ? titleColor : labelColor);
    text.drawBlock(value,
                   placedText(layout, layout.itemTextPixels, Anchor::Right, place.valueRight, rowCentre),
                   clear, valueColor);
}

const char* MenuDrawer::fitted(TextRenderer& text, const MenuLayout& layout, const char* line,
                               float widthPixels) {
    // Widths are measured at the item size truncated to whole pixels, the size lineWidthPixels
    // takes.
    const auto pixels = static_cast<int32_t>(layout.itemTextPixels);
    const std::string_view whole(line);
    // A line that already fits is returned as it is, with no copy.
    if (text.lineWidthPixels(whole, pixels) <= widthPixels) {
        return line;
    }
    // The longest start, ending at a character's end, that fits with the ellipsis after it: halving
    // the bytes between one that fits and one that does not, the cut moved off a character's middle.
    const auto startsCharacter = [line](size_t at) {
        return (static_cast<unsigned char>(line[at]) & 0xC0u) != 0x80u;
    };
    // Kept bytes plus the ellipsis are taken to fit, starting from none, and tooLong bytes do not,
    // starting from the whole line. The search stops when the two are one byte apart or no
    // character start lies between them.
    size_t kept = 0;
    size_t tooLong = whole.size();
    while (tooLong - kept > 1) {
        size_t middle = kept + (tooLong - kept) / 2;
        // A middle inside a character moves forward to the next character start; with kept 0 and
        // tooLong 10, a continuation byte at 5 followed by a start at 6 tries 6. If no start comes
        // before tooLong, the middle moves back instead, and reaching kept ends the search.
        while (middle < tooLong && !startsCharacter(middle)) {
            ++middle;
        }
        if (middle == tooLong) {
            middle = kept + (tooLong - kept) / 2;
            while (middle > kept && !startsCharacter(middle)) {
                --middle;
            }
            if (middle == kept) {
                break;
            }
        }
        // Each try overwrites cut, so the rewrite after the loop is what puts the kept length
        // back.
        std::snprintf(cut, sizeof cut, "%.*s%s", static_cast<int>(middle), line, ellipsis);
        if (text.lineWidthPixels(cut, pixels) <= widthPixels) {
            kept = middle;
        } else {
            tooLong = middle;
        }
    }
    // If kept is still zero, only the ellipsis is returned.
    std::snprintf(cut, sizeof cut, "%.*s%s", static_cast<int>(kept), line, ellipsis);
    // The result points into the drawer's cut buffer and stays valid until the next call to
    // fitted.
    return cut;
}

void MenuDrawer::addRectangle(const PixelRect& rectangle, Rgba color) {
    // Once rectanglesAtMost is reached, further rectangles are dropped instead of written past the
    // arrays.
    if (rectangleCount < rectanglesAtMost) {
        rectangles[rectangleCount] = rectangle;
        colors[rectangleCount] = color;
        ++rectangleCount;
    }
}
