// The menu drawn into the hidden window over a plain grey frame: the frame dimmed everywhere around
// the panel, the focused row's highlight and marker exactly where the layout puts them (and moving
// with the focus), a slider's bar filled to its value, and every label and value fitting its row
// in the game's font at the sizes a player plays at and every text size; on the Levels page, a
// window of its many rows inside the panel and a long reason cut before the row's end.
#include "app/menu/Menu.h"
#include "app/menu/MenuDrawer.h"
#include "app/menu/MenuLayout.h"
#include "core/KeyNames.h"
#include "render/FontLookup.h"
#include "render/TextRenderer.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr unsigned char frameGrey = 180;

struct Rgb {
    int red;
    int green;
    int blue;
};

// The framebuffer's lower-left `width` x `height` as RGB rows, top row first, to match the layout.
class Frame {
public:
    Frame(int32_t frameWidth, int32_t frameHeight) : width(frameWidth), height(frameHeight) {
        std::vector<unsigned char> bottomUp(static_cast<size_t>(width * height * 3));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
        pixels.resize(bottomUp.size());
        for (int32_t row = 0; row < height; ++row) {
            std::copy_n(bottomUp.begin() + (height - 1 - row) * width * 3, width * 3,
                        pixels.begin() + row * width * 3);
        }
    }

    Rgb at(int32_t x, int32_t y) const {
        const unsigned char* pixel = &pixels[static_cast<size_t>((y * width + x) * 3)];
        return {pixel[0], pixel[1], pixel[2]};
    }

    const int32_t width;
    const int32_t height;

private:
    std::vector<unsigned char> pixels;
};

bool near(Rgb actual, Rgb expected, int tolerance) {
    return std::abs(actual.red - expected.red) <= tolerance &&
           std::abs(actual.green - expected.green) <= tolerance &&
           std::abs(actual.blue - expected.blue) <= tolerance;
}

// `over` blended onto `under` as the text drawer blends (source alpha, one minus source alpha).
Rgb blend(Rgba over, Rgb under) {
    const double alpha = over.alpha / 255.0;
    const auto channel = [alpha](int top, int bottom) {
        return static_cast<int>(std::lround(top * alpha + bottom * (1.0 - alpha)));
    };
    return {channel(over.red, under.red), channel(over.green, under.green), channel(over.blue, under.blue)};
}

bool contains(const PixelRect& rect, int32_t x, int32_t y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// The pixels of the frame that differ from `expected` by more than a rounding step, in or out of `rect`.
int32_t pixelsNotLike(const Frame& frame, Rgb expected, const PixelRect& rect, bool insideRect) {
    int32_t count = 0;
    for (int32_t y = 0; y < frame.height; ++y) {
        for (int32_t x = 0; x < frame.width; ++x) {
            if (contains(rect, x, y) == insideRect && !near(frame.at(x, y), expected, 2)) {
                ++count;
            }
        }
    }
    return count;
}

class MenuDrawerTest : public ::testing::Test {
protected:
    MenuDrawerTest() : text(findFontFile("DejaVu Sans").value_or("")), menu(values) { menu.open(); }

    // The page as the menu stands, at a text size of the test's own.
    MenuLayout laidOut(int32_t width, int32_t height, float textScale = 1.0f) const {
        return layoutMenu(menu.page(), menu.items(), width, height, 1.0f, textScale, menu.focusedItem(),
                          menu.topItem());
    }

    // The menu over a grey frame of this size, read back.
    Frame drawOverGrey(int32_t width, int32_t height, float textScale = 1.0f) {
        glViewport(0, 0, width, height);
        glClearColor(frameGrey / 255.0f, frameGrey / 255.0f, frameGrey / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        drawer.draw(text, menu, laidOut(width, height, textScale));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return Frame(width, height);
    }

    TextRenderer text;
    Settings values;
    Menu menu;
    MenuDrawer drawer;
};

const Rgb dimmed = blend(menuDimColor, {frameGrey, frameGrey, frameGrey});

TEST_F(MenuDrawerTest, DimsTheFrameAndMarksTheFocusedRowWhereTheLayoutSays) {
    ASSERT_TRUE(text.hasFont());
    const MenuLayout layout = layoutMenu(MenuPage::Pause, menuItems(MenuPage::Pause), 800, 600, 1.0f);
    for (size_t focused : {0u, 1u, 3u}) {
        while (menu.focusedItem() != focused) {
            menu.pressKey(laidOut(800, 600), GLFW_KEY_DOWN, false);
        }
        const Frame frame = drawOverGrey(800, 600);
        const std::string context = "focus on " + std::to_string(focused);

        // Around the panel the frame shows through, darkened.
        EXPECT_LT(dimmed.red, frameGrey * 2 / 3);
        EXPECT_EQ(pixelsNotLike(frame, dimmed, layout.panel, false), 0) << context;
        // The marker is an opaque bar over the focused row's left end, and only there.
        const MenuItemPlace& place = layout.place(focused);
        const Rgb marker{menuMarkerColor.red, menuMarkerColor.green, menuMarkerColor.blue};
        EXPECT_EQ(pixelsNotLike(frame, marker, place.marker, true), 0) << context;
        int32_t markerColouredElsewhere = 0;
        for (int32_t y = 0; y < frame.height; ++y) {
            for (int32_t x = 0; x < frame.width; ++x) {
                markerColouredElsewhere += !contains(place.marker, x, y) && near(frame.at(x, y), marker, 6);
            }
        }
        EXPECT_EQ(markerColouredElsewhere, 0) << context;
        // Right of a button's centred label each row is bare: the highlight's colour on the focused
        // row, the panel's on the others.
        const Rgb panel =
            frame.at(static_cast<int32_t>(layout.panel.x) + 1, static_cast<int32_t>(layout.panel.y) + 1);
        EXPECT_FALSE(near(panel, dimmed, 10)) << context;
        const Rgb highlight = blend(menuHighlightColor, panel);
        for (size_t index = 0; index < layout.itemCount; ++index) {
            const PixelRect& row = layout.place(index).row;
            const Rgb bare = frame.at(static_cast<int32_t>(row.x + row.width) - 3,
                                      static_cast<int32_t>(row.y + row.height * 0.5f));
            EXPECT_TRUE(near(bare, index == focused ? highlight : panel, 3))
                << context << " row " << index << ": " << bare.red << " " << bare.green << " " << bare.blue;
        }
    }
}

TEST_F(MenuDrawerTest, ASliderIsFilledUpToItsValue) {
    values.musicVolume = 50;
    menu.pressKey(laidOut(800, 600), GLFW_KEY_DOWN, false);
    menu.pressKey(laidOut(800, 600), GLFW_KEY_ENTER, false);
    ASSERT_EQ(menu.page(), MenuPage::Settings);
    const MenuLayout layout = layoutMenu(MenuPage::Settings, menuItems(MenuPage::Settings), 800, 600, 1.0f);
    const Frame frame = drawOverGrey(800, 600);
    const PixelRect& track = layout.place(1).sliderTrack;
    const auto y = static_cast<int32_t>(track.y + track.height * 0.5f);
    const Rgb fill{menuSliderFillColor.red, menuSliderFillColor.green, menuSliderFillColor.blue};
    EXPECT_TRUE(near(frame.at(static_cast<int32_t>(track.x + track.width * 0.25f), y), fill, 2));
    EXPECT_FALSE(near(frame.at(static_cast<int32_t>(track.x + track.width * 0.75f), y), fill, 40));
    // The master volume at 100 is filled up to the knob at the right end.
    const MenuItemPlace& full = layout.place(0);
    const PixelRect knob = sliderKnob(full, 1.0);
    const auto fullY = static_cast<int32_t>(full.sliderTrack.y + full.sliderTrack.height * 0.5f);
    EXPECT_TRUE(near(frame.at(static_cast<int32_t>(knob.x) - 1, fullY), fill, 2));
}

TEST_F(MenuDrawerTest, NothingIsDrawnOutsideThePanelOnAnyPage) {
    ASSERT_TRUE(text.hasFont());
    // The smallest window, with a row waiting for its key and a refusal: the longest notice; then
    // the Accessibility page, and up the Controls page from its top to its last rows.
    const int keys[] = {GLFW_KEY_DOWN,  GLFW_KEY_ENTER,  GLFW_KEY_ESCAPE, GLFW_KEY_DOWN,   GLFW_KEY_ENTER,
                        GLFW_KEY_ENTER, GLFW_KEY_SPACE,  GLFW_KEY_ESCAPE, GLFW_KEY_ESCAPE, GLFW_KEY_DOWN,
                        GLFW_KEY_ENTER, GLFW_KEY_ESCAPE, GLFW_KEY_UP,     GLFW_KEY_ENTER,  GLFW_KEY_UP,
                        GLFW_KEY_UP,    GLFW_KEY_UP,     GLFW_KEY_UP,     GLFW_KEY_UP};
    const Rgb marker{menuMarkerColor.red, menuMarkerColor.green, menuMarkerColor.blue};
    for (const float textScale : {1.0f, 2.0f}) {
        menu.open();
        bool refusalShown = false;
        for (const int keyPressed : keys) {
            menu.pressKey(laidOut(640, 480, textScale), keyPressed, false);
            const Frame frame = drawOverGrey(640, 480, textScale);
            const MenuLayout layout = laidOut(640, 480, textScale);
            const std::string context = std::string(menuPageTitle(menu.page())) + " text " +
                                        std::to_string(textScale) + " focus " +
                                        std::to_string(menu.focusedItem());
            EXPECT_EQ(pixelsNotLike(frame, dimmed, layout.panel, false), 0) << context;
            // The focused row shows, marked.
            const MenuItemPlace& focused = layout.place(menu.focusedItem());
            ASSERT_GT(focused.marker.height, 0.0f) << context;
            EXPECT_EQ(pixelsNotLike(frame, marker, focused.marker, true), 0) << context;
            refusalShown = refusalShown || menu.refusal() == "Space is taken by Use";
        }
        EXPECT_TRUE(refusalShown) << textScale;
        EXPECT_EQ(menu.page(), MenuPage::Controls) << textScale;
        EXPECT_EQ(menu.focusedItem(), 7u) << textScale;  // up from the top: the last rows
    }
}

// The width the game's font gives `utf8` at `textPixels`, drawn into a framebuffer of `height`.
TEST_F(MenuDrawerTest, TheLevelsPageKeepsItsRowsInThePanelAndCutsALongReasonAtItsRow) {
    ASSERT_TRUE(text.hasFont());
    std::vector<LevelsPageRow> rows = {{LevelsRowKind::Set, "Outer Ring", "12:03.50", "", 0, 0}};
    for (size_t level = 0; level < 20; ++level) {
        rows.push_back({LevelsRowKind::Level, "Level " + std::to_string(level), "1:23.41", "", 0, level});
    }
    rows.push_back({LevelsRowKind::Level, "gauntlet.toml", "",
                    "line 12: a door at (4, 0, 9) leads to a room that is not in the level, nor in any "
                    "level this set lists",
                    0, 20});
    const size_t broken = rows.size() - 1;
    menu.setLevelRows(rows);
    const Rgb greyed{140, 140, 140};
    struct Size {
        int32_t width;
        int32_t height;
    };
    for (const Size& size : {Size{640, 480}, Size{800, 600}}) {
        for (const float textScale : {0.75f, 1.0f, 2.0f}) {
            const std::string context = std::to_string(size.width) + "x" + std::to_string(size.height) +
                                        " text " + std::to_string(textScale);
            menu.open();
            for (const int key : {GLFW_KEY_UP, GLFW_KEY_UP, GLFW_KEY_ENTER, GLFW_KEY_END}) {
                menu.pressKey(laidOut(size.width, size.height, textScale), key, false);
            }
            ASSERT_EQ(menu.page(), MenuPage::Levels) << context;
            const MenuLayout layout = laidOut(size.width, size.height, textScale);
            ASSERT_TRUE(layout.shows(broken)) << context;
            ASSERT_TRUE(layout.moreAbove()) << context;
            const Frame frame = drawOverGrey(size.width, size.height, textScale);
            EXPECT_EQ(pixelsNotLike(frame, dimmed, layout.panel, false), 0) << context;
            // The greyed line is drawn, and ends, ellipsis and all, before the row's value edge.
            const MenuItemPlace& place = layout.place(broken);
            const Rgb panel =
                frame.at(static_cast<int32_t>(layout.panel.x) + 1, static_cast<int32_t>(layout.panel.y) + 1);
            const PixelRect beyondText{place.valueRight + 1.0f, place.row.y,
                                       place.row.x + place.row.width - place.valueRight - 1.0f,
                                       place.row.height};
            int32_t greyedPixels = 0;
            for (int32_t y = static_cast<int32_t>(place.row.y); y < place.row.y + place.row.height; ++y) {
                for (int32_t x = static_cast<int32_t>(place.row.x); x < place.row.x + place.row.width; ++x) {
                    greyedPixels += near(frame.at(x, y), greyed, 8);
                    if (contains(beyondText, x, y)) {
                        EXPECT_TRUE(near(frame.at(x, y), panel, 3)) << context << " at " << x << " " << y;
                    }
                }
            }
            EXPECT_GT(greyedPixels, 0) << context;
        }
    }
}

float textWidth(TextRenderer& text, const char* utf8, float textPixels, int32_t width, int32_t height) {
    TextBlockStyle style;
    style.glyphSize = textPixels / static_cast<float>(height);
    style.margin = 0.0f;
    style.padding = 0.0f;
    text.beginDrawing(width, height);
    const float drawn = text.drawBlock(utf8, style, {0, 0, 0, 0}, {0, 0, 0, 0}).panel.width;
    text.endDrawing();
    return drawn;
}

TEST_F(MenuDrawerTest, EveryLabelAndValueFitsItsRow) {
    ASSERT_TRUE(text.hasFont());
    struct Size {
        int32_t width;
        int32_t height;
    };
    for (const Size& size : {Size{640, 480}, Size{800, 600}, Size{1920, 1080}, Size{480, 800}}) {
        for (const float textScale : {0.75f, 1.0f, 1.5f, 2.0f}) {
            const auto widthOf = [&](const char* utf8, float pixels) {
                return textWidth(text, utf8, pixels, size.width, size.height);
            };
            for (MenuPage page :
                 {MenuPage::Pause, MenuPage::Settings, MenuPage::Controls, MenuPage::Accessibility}) {
                const MenuLayout layout =
                    layoutMenu(page, menuItems(page), size.width, size.height, 1.0f, textScale);
                const float pixels = layout.itemTextPixels;
                const float gap = 0.5f * pixels;
                const std::string context = std::to_string(size.width) + "x" + std::to_string(size.height) +
                                            " text " + std::to_string(textScale);
                EXPECT_LE(widthOf(menuPageTitle(page), layout.titleTextPixels), layout.title.width)
                    << context;
                // The widest value any row of a kind may show.
                float widestKey = widthOf("Press a key", pixels);
                for (int key = GLFW_KEY_SPACE; key <= GLFW_KEY_LAST; ++key) {
                    if (keyName(key) != nullptr && !isReservedKey(key)) {
                        widestKey = std::max(widestKey, widthOf(keyName(key), pixels));
                    }
                }
                const float widestNumber =
                    std::max({widthOf("100", pixels), widthOf("120\xC2\xB0", pixels), widthOf("0.1", pixels),
                              widthOf("1.75\xC3\x97", pixels)});
                const float widestToggle = std::max(widthOf("On", pixels), widthOf("Off", pixels));
                if (page == MenuPage::Controls) {
                    // The longest prompt and refusal: the longest label and key names.
                    for (const char* line : {"Press another key for Walk forward (Escape cancels)",
                                             "Print Screen is taken by Walk forward"}) {
                        EXPECT_LE(widthOf(line, layout.noticeTextPixels), layout.notice.width)
                            << context << line;
                    }
                }
                // Every row, in the windowful that shows it.
                for (size_t index = 0; index < layout.itemCount; ++index) {
                    const MenuItem& item = menuItems(page)[index];
                    const MenuLayout shown =
                        layoutMenu(page, menuItems(page), size.width, size.height, 1.0f, textScale, index);
                    const MenuItemPlace& place = shown.place(index);
                    const float label = widthOf(item.label, pixels);
                    const std::string what = context + " " + item.label;
                    switch (item.kind) {
                        case MenuItemKind::Button:
                            EXPECT_LE(label + 2.0f * gap, place.row.width) << what;
                            break;
                        case MenuItemKind::Slider:
                            EXPECT_LE(place.labelLeft + label + gap, place.sliderTrack.x) << what;
                            EXPECT_LE(place.sliderTrack.x + place.sliderTrack.width + widestNumber + gap,
                                      place.valueRight)
                                << what;
                            break;
                        case MenuItemKind::Toggle:
                            EXPECT_LE(place.labelLeft + label + gap + widestToggle, place.valueRight) << what;
                            break;
                        case MenuItemKind::KeyBinding:
                            EXPECT_LE(place.labelLeft + label + gap + widestKey, place.valueRight) << what;
                            break;
                        case MenuItemKind::LevelsRow:  // the Levels page's own, cut to fit (see above)
                            ADD_FAILURE() << what;
                            break;
                    }
                }
            }
        }
    }
}

}  // namespace
