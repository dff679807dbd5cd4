// Draws the menu over the game's frame with the text drawer: the frame dimmed, a panel with the
// page's title, each item with its value (a slider as a bar with its number, a toggle as On or Off,
// a key binding as the key's name; on the Levels page a set's name as a heading over its levels
// with each best time, greyed rows with why they cannot be played, cut with an ellipsis to the row),
// the focused item on a highlight bar with a marker at its left end, arrows beside the title when
// the page has rows above or below those shown, and below the items what a waiting row wants and
// why a key was refused. Everything goes where the
// layout says, so the pointer finds what is drawn. Owned by the game beside its text drawer; call while the
// GL context is current, main thread.
#pragma once

#include "app/menu/Menu.h"
#include "app/menu/MenuLayout.h"
#include "render/TextRenderer.h"

#include <array>
#include <cstddef>

// Drawn over the whole frame first.
constexpr Rgba menuDimColor{0, 0, 0, 150};
// The focused item's bar and marker: the marker is opaque, so it shows as a shape on any frame.
constexpr Rgba menuHighlightColor{70, 110, 160, 210};
constexpr Rgba menuMarkerColor{255, 200, 80, 255};
// A slider's track left of its knob.
constexpr Rgba menuSliderFillColor{255, 226, 140, 255};

class MenuDrawer {
public:
    // Draws with `text` (which keeps its glyph atlases) for the layout's framebuffer size.
    void draw(TextRenderer& text, const Menu& menu, const MenuLayout& layout);

private:
    // The dim, the panel, the highlight and marker, and per row at most three: a slider's track,
    // fill and knob, or the rule over a set's heading.
    static constexpr size_t rectanglesAtMost = 4 + 3 * menuRowsShownAtMost;

    void addRectangle(const PixelRect& rectangle, Rgba color);
    void drawLevelsRow(TextRenderer& text, const Menu& menu, const MenuLayout& layout, size_t index);
    // `line` as it fits in `widthPixels` at the layout's item size: whole, or cut where an ellipsis
    // after it still fits.
    const char* fitted(TextRenderer& text, const MenuLayout& layout, const char* line, float widthPixels);

    std::array<PixelRect, rectanglesAtMost> rectangles{};
    std::array<Rgba, rectanglesAtMost> colors{};
    size_t rectangleCount = 0;
    char value[64] = {};
    char prompt[160] = {};
    char cut[256] = {};
};
