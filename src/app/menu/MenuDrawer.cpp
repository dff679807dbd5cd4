#include "app/menu/MenuDrawer.h"

#include "core/Translation.h"

#include <cmath>

namespace {

constexpr Rgba panelColor{16, 20, 28, 230};
constexpr Rgba clear{0, 0, 0, 0};
constexpr Rgba titleColor{255, 255, 255, 255};
constexpr Rgba labelColor{230, 230, 230, 255};
constexpr Rgba valueColor{255, 226, 140, 255};
constexpr Rgba refusalColor{255, 110, 90, 255};
constexpr Rgba trackColor{255, 255, 255, 70};
constexpr Rgba knobColor{245, 245, 245, 255};

// A style that puts a single line of `textPixels` against `anchor` at x = `anchorX`, centred on
// `centreY` (framebuffer pixels): the text drawer takes fractions of the height from its own anchors.
TextBlockStyle placedText(const MenuLayout& layout, float textPixels, Anchor anchor, float anchorX,
                          float centreY) {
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
    if (layout.framebufferWidth <= 0 || layout.framebufferHeight <= 0 || layout.page != menu.page()) {
        return;
    }
    const std::vector<MenuItem>& items = menu.items();
    text.beginDrawing(layout.framebufferWidth, layout.framebufferHeight);

    rectangleCount = 0;
    addRectangle({0.0f, 0.0f, static_cast<float>(layout.framebufferWidth),
                  static_cast<float>(layout.framebufferHeight)},
                 menuDimColor);
    addRectangle(layout.panel, panelColor);
    if (layout.shows(menu.focusedItem())) {
        const MenuItemPlace& focused = layout.items[menu.focusedItem()];
        addRectangle(focused.row, menuHighlightColor);
        addRectangle(focused.marker, menuMarkerColor);
    }
    for (size_t index = layout.firstShownItem; index < layout.endShownItem; ++index) {
        if (items[index].kind != MenuItemKind::Slider) {
            continue;
        }
        const MenuItemPlace& place = layout.items[index];
        const MenuSlider& slider = items[index].slider;
        const double fraction = sliderFraction(slider, sliderValue(slider, menu.values()));
        PixelRect filled = place.sliderTrack;
        filled.width = std::round(filled.width * static_cast<float>(fraction));
        addRectangle(place.sliderTrack, trackColor);
        addRectangle(filled, menuSliderFillColor);
        addRectangle(sliderKnob(place, fraction), knobColor);
    }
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
        const MenuItemPlace& shown = layout.items[layout.firstShownItem];
        text.drawBlock(
            arrows,
            placedText(layout, layout.itemTextPixels, Anchor::Right, shown.valueRight, centreY(layout.title)),
            clear, valueColor);
    }
    for (size_t index = layout.firstShownItem; index < layout.endShownItem; ++index) {
        const MenuItemPlace& place = layout.items[index];
        const float rowCentre = centreY(place.row);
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
        menu.formatValue(index, value, sizeof value);
        text.drawBlock(value,
                       placedText(layout, layout.itemTextPixels, Anchor::Right, place.valueRight, rowCentre),
                       clear, valueColor);
    }
    menu.formatPrompt(prompt, sizeof prompt);
    if (prompt[0] != '\0') {
        // The refusal above the prompt, or the prompt alone in the middle.
        const PixelRect& notice = layout.notice;
        const bool refused = !menu.refusal().empty();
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

void MenuDrawer::addRectangle(const PixelRect& rectangle, Rgba color) {
    if (rectangleCount < rectanglesAtMost) {
        rectangles[rectangleCount] = rectangle;
        colors[rectangleCount] = color;
        ++rectangleCount;
    }
}
