// Where the menu's parts go in the framebuffer: a pure function of the page, the framebuffer size,
// the window's content scale, the player's text size and the focused item, read by the drawer and
// by the mouse hit test alike, so a click lands on the item drawn under it. Every size grows with the
// framebuffer height and the text size (narrow windows shrink it to their width), so the menu reads
// the same from 640x480 to 3840x2160 and on HiDPI screens. A page with more rows than the window
// holds at that size shows them a windowful at a time, the one with the focused row. No GL; any
// thread.
#pragma once

#include "app/menu/MenuItems.h"
#include "render/TextLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>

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
    std::array<MenuItemPlace, menuItemsAtMost> items{};

    bool shows(size_t item) const { return item >= firstShownItem && item < endShownItem; }
    bool moreAbove() const { return firstShownItem > 0; }
    bool moreBelow() const { return endShownItem < itemCount; }
};

// `contentScale` is the window's content scale (1 on most screens, 2 on many HiDPI ones); thin
// strokes are never drawn thinner than that many pixels. `textScale` is the player's text size
// (settings' textScale); a page too long for the window at it shows the rows around `focusedItem`.
MenuLayout layoutMenu(MenuPage page, int32_t framebufferWidth, int32_t framebufferHeight, float contentScale,
                      float textScale = 1.0f, size_t focusedItem = 0);

// The item whose row holds the point (framebuffer pixels); -1 for none.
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
