// The menu's layout at window sizes from 640 x 480 to 3840 x 2160, HiDPI and odd shapes, at every
// text size: everything inside the window and the panel, nothing overlapping, the focused row always
// shown, text large enough to read, growing with the text size and the same size on every page, and
// the hit test finding each shown item at its row's centre and no row that is not shown.
#include "app/menu/MenuLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Size {
    int32_t width;
    int32_t height;
    float contentScale;
};

// Landscape sizes a player plays at, framebuffers of HiDPI windows (scale 2), and shapes that push
// the layout: a portrait window and a wide, low one.
const Size sizes[] = {
    {640, 480, 1.0f},   {800, 600, 1.0f},   {1280, 720, 1.0f}, {1920, 1080, 1.0f}, {2560, 1600, 2.0f},
    {3840, 2160, 1.0f}, {3840, 2160, 2.0f}, {480, 800, 1.0f},  {1920, 400, 1.0f},
};
const MenuPage pages[] = {MenuPage::Pause, MenuPage::Settings, MenuPage::Controls, MenuPage::Accessibility};
// The text sizes the menu's slider offers, from the smallest to the largest.
const float textScales[] = {0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f};

bool inside(const PixelRect& inner, const PixelRect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string describe(const Size& size, MenuPage page, float textScale = 1.0f, size_t focus = 0) {
    return std::to_string(size.width) + "x" + std::to_string(size.height) + " scale " +
           std::to_string(size.contentScale) + " " + menuPageTitle(page) + " text " +
           std::to_string(textScale) + " focus " + std::to_string(focus);
}

// Calls `check` with the layout of every page at every size and text size, once for each item focused.
template <typename Check>
void forEveryLayout(Check check) {
    for (const Size& size : sizes) {
        for (MenuPage page : pages) {
            for (float textScale : textScales) {
                for (size_t focus = 0; focus < menuItems(page).size(); ++focus) {
                    check(layoutMenu(page, menuItems(page), size.width, size.height, size.contentScale,
                                     textScale, focus),
                          size, textScale, focus, describe(size, page, textScale, focus));
                }
            }
        }
    }
}

TEST(MenuLayout, EverythingStaysInsideTheWindowAndNothingOverlaps) {
    forEveryLayout([](const MenuLayout& layout, const Size& size, float textScale, size_t focus,
                      const std::string& context) {
        const MenuPage page = layout.page;
        const PixelRect window{0.0f, 0.0f, static_cast<float>(size.width), static_cast<float>(size.height)};
        ASSERT_EQ(layout.itemCount, menuItems(page).size()) << context;
        // The focused row is always among those shown; at the usual text size or smaller, all are.
        EXPECT_TRUE(layout.shows(focus)) << context;
        EXPECT_LT(layout.firstShownItem, layout.endShownItem) << context;
        EXPECT_LE(layout.endShownItem, layout.itemCount) << context;
        if (textScale <= 1.0f) {
            EXPECT_EQ(layout.firstShownItem, 0u) << context;
            EXPECT_EQ(layout.endShownItem, layout.itemCount) << context;
        }
        // Another shown row focused from the same first row keeps the rows where they are, so pointing
        // at one never moves the rows under the pointer.
        for (size_t other = layout.firstShownItem; other < layout.endShownItem; ++other) {
            const MenuLayout refocused =
                layoutMenu(page, menuItems(page), size.width, size.height, size.contentScale, textScale,
                           other, layout.firstShownItem);
            EXPECT_EQ(refocused.firstShownItem, layout.firstShownItem) << context << " then " << other;
            EXPECT_EQ(refocused.place(other).row.y, layout.place(other).row.y)
                << context << " then " << other;
        }
        EXPECT_TRUE(inside(layout.panel, window)) << context;
        EXPECT_TRUE(inside(layout.title, layout.panel)) << context;
        // Only the Controls page has a notice, for the row waiting for a key.
        if (page == MenuPage::Controls) {
            EXPECT_TRUE(inside(layout.notice, layout.panel)) << context;
            EXPECT_FALSE(overlap(layout.title, layout.notice)) << context;
            EXPECT_GE(layout.notice.y, layout.place(layout.endShownItem - 1).row.y) << context;
        } else {
            EXPECT_EQ(layout.notice.height, 0.0f) << context;
        }
        for (size_t index = 0; index < layout.itemCount; ++index) {
            const MenuItemPlace& place = layout.place(index);
            const std::string item = context + " item " + std::to_string(index);
            if (!layout.shows(index)) {
                EXPECT_EQ(place.row.width * place.row.height, 0.0f) << item;
                EXPECT_EQ(place.sliderTrack.width, 0.0f) << item;
                continue;
            }
            EXPECT_GT(place.row.width, 0.0f) << item;
            EXPECT_GT(place.row.height, 0.0f) << item;
            EXPECT_TRUE(inside(place.row, layout.panel)) << item;
            EXPECT_TRUE(inside(place.marker, place.row)) << item;
            EXPECT_FALSE(overlap(place.row, layout.title)) << item;
            EXPECT_FALSE(overlap(place.row, layout.notice)) << item;
            EXPECT_GT(place.labelLeft, place.marker.x + place.marker.width) << item;
            EXPECT_LT(place.labelLeft, place.valueRight) << item;
            EXPECT_LE(place.valueRight, place.row.x + place.row.width) << item;
            if (index > layout.firstShownItem) {
                const PixelRect& above = layout.place(index - 1).row;
                EXPECT_GE(place.row.y, above.y + above.height) << item;  // below, with no overlap
            }
            if (menuItems(page)[index].kind == MenuItemKind::Slider) {
                EXPECT_TRUE(inside(place.sliderTrack, place.row)) << item;
                EXPECT_GT(place.sliderTrack.x, place.labelLeft) << item;
                EXPECT_LT(place.sliderTrack.x + place.sliderTrack.width, place.valueRight) << item;
                for (double fraction : {0.0, 0.5, 1.0}) {
                    EXPECT_TRUE(inside(sliderKnob(place, fraction), place.row)) << item << " " << fraction;
                }
            } else {
                EXPECT_EQ(place.sliderTrack.width, 0.0f) << item;
            }
        }
    });
}

TEST(MenuLayout, TextIsReadableGrowsWithTheTextSizeAndIsTheSameOnEveryPage) {
    for (const Size& size : sizes) {
        float smallerScaleText = 0.0f;
        for (float textScale : textScales) {
            const MenuLayout pause = layoutMenu(MenuPage::Pause, menuItems(MenuPage::Pause), size.width,
                                                size.height, size.contentScale, textScale);
            const MenuLayout usual = layoutMenu(MenuPage::Pause, menuItems(MenuPage::Pause), size.width,
                                                size.height, size.contentScale);
            // Never smaller than at a smaller text size.
            EXPECT_GE(pause.itemTextPixels, smallerScaleText) << describe(size, MenuPage::Pause, textScale);
            smallerScaleText = pause.itemTextPixels;
            for (MenuPage page : pages) {
                const MenuLayout layout =
                    layoutMenu(page, menuItems(page), size.width, size.height, size.contentScale, textScale);
                const std::string context = describe(size, page, textScale);
                EXPECT_EQ(layout.itemTextPixels, pause.itemTextPixels) << context;
                // From 640 x 480 up at least 15 pixels, and a thirty-second of a landscape window's height.
                if (size.width >= 640 && size.height >= 480 && textScale >= 1.0f) {
                    EXPECT_GE(layout.itemTextPixels, 15.0f) << context;
                    EXPECT_GE(layout.noticeTextPixels, 12.0f) << context;
                }
                if (size.width >= size.height * 4 / 3 && textScale >= 1.0f) {
                    EXPECT_GE(layout.itemTextPixels, static_cast<float>(size.height) / 32.0f) << context;
                }
                // Twice the size grows the text by half at least, where the window is no narrower
                // than 4:3 (a narrower one holds the panel's width).
                if (textScale == 2.0f && size.width >= size.height * 4 / 3) {
                    EXPECT_GE(layout.itemTextPixels, 1.5f * usual.itemTextPixels) << context;
                }
                EXPECT_LT(layout.itemTextPixels, layout.place(layout.firstShownItem).row.height) << context;
                EXPECT_GT(layout.titleTextPixels, layout.itemTextPixels) << context;
                EXPECT_LT(layout.titleTextPixels, layout.title.height) << context;
                if (page == MenuPage::Controls) {  // two lines of the notice fit its place
                    EXPECT_LT(2.4f * layout.noticeTextPixels, layout.notice.height) << context;
                }
            }
        }
    }
}

TEST(MenuLayout, ThinStrokesKeepToTheContentScale) {
    // A window so small that a row's share of a stroke rounds below a pixel.
    for (float scale : {1.0f, 2.0f, 3.0f}) {
        const MenuLayout layout =
            layoutMenu(MenuPage::Settings, menuItems(MenuPage::Settings), 200, 150, scale);
        EXPECT_GE(layout.place(0).marker.width, scale) << scale;
        EXPECT_GE(layout.place(0).sliderTrack.height, scale) << scale;
    }
}

TEST(MenuLayout, TheHitTestFindsEachShownItemAtItsCentreAndNothingElse) {
    forEveryLayout([](const MenuLayout& layout, const Size&, float, size_t, const std::string& context) {
        for (size_t index = layout.firstShownItem; index < layout.endShownItem; ++index) {
            const PixelRect& row = layout.place(index).row;
            EXPECT_EQ(menuItemAt(layout, row.x + row.width * 0.5f, row.y + row.height * 0.5f),
                      static_cast<int>(index))
                << context << " item " << index;
            EXPECT_EQ(menuItemAt(layout, row.x, row.y), static_cast<int>(index)) << context << " " << index;
            EXPECT_EQ(menuItemAt(layout, row.x - 1.0f, row.y), -1) << context << " " << index;
            EXPECT_EQ(menuItemAt(layout, row.x + row.width, row.y), -1) << context << " " << index;
        }
        // Down the whole window through the rows' middle, only shown items are found.
        const float middleX = layout.panel.x + layout.panel.width * 0.5f;
        for (int32_t y = 0; y < layout.framebufferHeight; ++y) {
            const int found = menuItemAt(layout, middleX, static_cast<float>(y));
            EXPECT_TRUE(found == -1 || layout.shows(static_cast<size_t>(found))) << context << " y " << y;
        }
        EXPECT_EQ(menuItemAt(layout, 0.0f, 0.0f), -1) << context;
        const PixelRect& title = layout.title;
        EXPECT_EQ(menuItemAt(layout, title.x + title.width * 0.5f, title.y + title.height * 0.5f), -1)
            << context;
    });
}

TEST(MenuLayout, ALongPageAtTheLargestTextShowsItsRowsAWindowfulAtATime) {
    // 640 x 480 at twice the text: the Controls page cannot hold its twelve rows.
    const size_t count = menuItems(MenuPage::Controls).size();
    const MenuLayout first =
        layoutMenu(MenuPage::Controls, menuItems(MenuPage::Controls), 640, 480, 1.0f, 2.0f, 0);
    ASSERT_LT(first.endShownItem, count);
    EXPECT_FALSE(first.moreAbove());
    EXPECT_TRUE(first.moreBelow());
    const MenuLayout last =
        layoutMenu(MenuPage::Controls, menuItems(MenuPage::Controls), 640, 480, 1.0f, 2.0f, count - 1);
    EXPECT_TRUE(last.moreAbove());
    EXPECT_FALSE(last.moreBelow());
    EXPECT_EQ(last.endShownItem, count);
    // Its panel stays the same size from windowful to windowful.
    EXPECT_EQ(last.panel.height, first.panel.height);
}

TEST(MenuLayout, ASliderTrackMapsThePointerToAFraction) {
    const MenuLayout layout = layoutMenu(MenuPage::Settings, menuItems(MenuPage::Settings), 1280, 720, 1.0f);
    const MenuItemPlace& place = layout.place(0);
    const PixelRect& track = place.sliderTrack;
    const float middleY = place.row.y + place.row.height * 0.5f;
    const std::pair<float, double> cases[] = {
        {track.x, 0.0},
        {track.x + track.width * 0.25f, 0.25},
        {track.x + track.width, 1.0},
        {track.x - 40.0f, 0.0},  // beyond the ends: clamped
        {track.x + track.width + 40.0f, 1.0},
    };
    for (const auto& [x, fraction] : cases) {
        EXPECT_NEAR(sliderTrackFraction(layout, 0, x), fraction, 1e-6) << x;
    }
    EXPECT_TRUE(onSliderTrack(layout, 0, track.x + 1.0f, place.row.y));
    EXPECT_TRUE(onSliderTrack(layout, 0, track.x - 2.0f, middleY));  // just past an end
    EXPECT_FALSE(onSliderTrack(layout, 0, place.labelLeft, middleY));
    EXPECT_FALSE(onSliderTrack(layout, 0, track.x + 1.0f, place.row.y + place.row.height));
    EXPECT_FALSE(onSliderTrack(layout, 4, track.x + 1.0f, layout.place(4).row.y + 1.0f));  // a toggle
    const PixelRect knobAtHalf = sliderKnob(place, 0.5);
    EXPECT_NEAR(knobAtHalf.x + knobAtHalf.width * 0.5f, track.x + track.width * 0.5f, 1.0f);
}

TEST(MenuLayout, AMinimisedWindowHasNoPlaceToPoint) {
    const MenuLayout layout = layoutMenu(MenuPage::Pause, menuItems(MenuPage::Pause), 0, 0, 1.0f);
    EXPECT_EQ(menuItemAt(layout, 0.0f, 0.0f), -1);
}

TEST(MenuLayout, CursorPositionsBecomeFramebufferPixels) {
    struct Case {
        double cursorX, cursorY;
        int windowWidth, windowHeight, framebufferWidth, framebufferHeight;
        float x, y;
    };
    const Case cases[] = {
        {100.0, 50.0, 800, 600, 800, 600, 100.0f, 50.0f},
        {100.0, 50.0, 800, 600, 1600, 1200, 200.0f, 100.0f},  // HiDPI: two pixels a unit
        {10.5, 20.25, 1000, 500, 1500, 750, 15.75f, 30.375f},
        {7.0, 9.0, 0, 0, 0, 0, 7.0f, 9.0f},  // minimised: passed through
    };
    for (const Case& c : cases) {
        const FramebufferPoint point = cursorInFramebuffer(
            c.cursorX, c.cursorY, c.windowWidth, c.windowHeight, c.framebufferWidth, c.framebufferHeight);
        EXPECT_FLOAT_EQ(point.x, c.x) << c.framebufferWidth;
        EXPECT_FLOAT_EQ(point.y, c.y) << c.framebufferWidth;
    }
}

}  // namespace
