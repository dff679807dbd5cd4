// Where the menu's parts go in the framebuffer: a pure function of the page and its items, the
// framebuffer size, the window's content scale, the player's text size, the focused item and the
// first row the menu scrolled to, read by the drawer and
// by the mouse hit test alike, so a click lands on the item drawn under it. Every size grows with the
// framebuffer height and the text size (narrow windows shrink it to their width), so the menu reads
// the same from 640x480 to 3840x2160 and on HiDPI screens. A page with more rows than the window
// holds at that size shows a window of them holding the focused row; only the shown rows have
// places, so a layout of any page is the same small value and making one never allocates. No GL;
// any thread.
#pragma once

#include "app/menu/MenuItems.h"
#include "render/TextLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// The most rows a window shows, however tall and narrow the window: more than any page shows at the
// usual text size; a taller window with a longer page leaves the rest to scroll to.
constexpr size_t menuRowsShownAtMost = 24;

// One item's places, in framebuffer pixels (y down); all of zero size for a row not shown.
struct MenuItemPlace {
    PixelRect row;            // the highlight bar, and where the pointer finds the item
    PixelRect marker;         // the focus marker at the row's left end
    PixelRect sliderTrack;    // a slider's bar; zero size for other kinds
    float labelLeft = 0.0f;   // where a label starts (a button's is centred in the row instead)
    float valueRight = 0.0f;  // where the value shown beside the label ends
};

struct MenuLayout {
    MenuPage page = MenuPage::Pause;
    int32_t framebufferWidth = 0;
    int32_t framebufferHeight = 0;
    PixelRect panel;  // behind the title, the items and the notice
    PixelRect title;  // the page's heading
    PixelRect
        notice;  // two lines saying a key is awaited or refused; zero size on pages without key bindings
    float titleTextPixels = 0.0f;
    float itemTextPixels = 0.0f;
    float noticeTextPixels = 0.0f;
    size_t itemCount = 0;
    size_t firstShownItem = 0;  // the rows shown are firstShownItem up to, not including, endShownItem
    size_t endShownItem = 0;
    std::array<MenuItemPlace, menuRowsShownAtMost> shownPlaces{};  // firstShownItem's first

    bool shows(size_t item) const { return item >= firstShownItem && item < endShownItem; }
    size_t rowsShown() const { return endShownItem - firstShownItem; }
    // The item's places; all of zero size for a row not shown.
    const MenuItemPlace& place(size_t item) const;
    bool moreAbove() const { return firstShownItem > 0; }
    bool moreBelow() const { return endShownItem < itemCount; }
};

// `contentScale` is the window's content scale (1 on most screens, 2 on many HiDPI ones); thin
// strokes are never drawn thinner than that many pixels. `textScale` is the player's text size
// (settings' textScale). A page too long for the window at it shows a window of rows from `topItem`,
// moved as little as needed to hold `focusedItem` and to end no lower than the last row.
MenuLayout layoutMenu(MenuPage page, const std::vector<MenuItem>& items, int32_t framebufferWidth,
                      int32_t framebufferHeight, float contentScale, float textScale = 1.0f,
                      size_t focusedItem = 0, size_t topItem = 0);

// The shown item whose row holds the point (framebuffer pixels); -1 for none.
int menuItemAt(const MenuLayout& layout, float x, float y);

// Whether the point is on a slider's track or its ends, where a click sets the value.
bool onSliderTrack(const MenuLayout& layout, size_t item, float x, float y);

// How far along a slider's track the point's x lies, 0 at its left end and 1 at its right, clamped.
double sliderTrackFraction(const MenuLayout& layout, size_t item, float x);

// The slider's knob at `fraction` of its track: taller than the track and centred on it.
PixelRect sliderKnob(const MenuItemPlace& place, double fraction);

struct FramebufferPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// A cursor position in the window's screen units (as GLFW reports it) in framebuffer pixels, which
// are more on a HiDPI screen.
FramebufferPoint cursorInFramebuffer(double cursorX, double cursorY, int windowWidth, int windowHeight,
                                     int framebufferWidth, int framebufferHeight);
