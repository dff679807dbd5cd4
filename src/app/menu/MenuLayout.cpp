#include "app/menu/MenuLayout.h"

#include <algorithm>
#include <cmath>

namespace {

// Every length is a number of row pitches. A page stacks, top to bottom: padding, the title, a gap,
// a row per item, a gap and the notice where there is one, and padding.
constexpr float panelPadding = 0.3f;
constexpr float titleHeight = 1.3f;
constexpr float sectionGap = 0.2f;
constexpr float noticeHeight = 1.3f;
constexpr float pageHeightBeyondRows = 2.0f * panelPadding + titleHeight + sectionGap;
// Only a page with key bindings has a notice: the row waiting for a key says so there.
// Wide enough for "Pause on focus loss" beside a slider and its number, or for a long key name.
constexpr float panelWidth = 14.0f;
constexpr float rowInset = 0.25f;          // from the panel's sides to the rows'
constexpr float rowGap = 0.08f;            // between one row's bar and the next
constexpr float labelInset = 0.45f;        // from the row's left end, past the marker
constexpr float valueInset = 0.3f;         // from the row's right end
constexpr float valueColumn = 0.56f;       // of the panel's width: where the value column begins
constexpr float sliderNumberWidth = 2.2f;  // the number right of a slider's track ("1.75×"), with its gap
constexpr float trackHeight = 0.2f;
constexpr float markerWidth = 0.14f;
// A slider's knob, in heights of its row.
constexpr float knobWidth = 0.24f;
constexpr float knobHeight = 0.6f;
// Text sizes.
constexpr float titleText = 0.8f;
constexpr float itemText = 0.55f;
constexpr float noticeText = 0.45f;

// The row pitch at the largest: the same share of the height however tall the window.
constexpr float rowPitchOfHeight = 0.065f;
constexpr float windowMarginOfHeight = 0.03f;

PixelRect roundedRect(float left, float top, float right, float bottom) {
    const float x = std::round(left);
    const float y = std::round(top);
    return {x, y, std::round(right) - x, std::round(bottom) - y};
}

bool contains(const PixelRect& rect, float x, float y) {
    return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// A stroke of `length` row pitches, at least `contentScale` pixels.
float strokePixels(float length, float rowPitch, float contentScale) {
    return std::max(std::round(contentScale), std::round(length * rowPitch));
}

bool pageHasNotice(const std::vector<MenuItem>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const MenuItem& item) { return item.kind == MenuItemKind::KeyBinding; });
}

// The page's rows, and its notice where it has one, in row pitches.
float rowsAndNoticeOf(MenuPage page) {
    const std::vector<MenuItem>& items = menuItems(page);
    return static_cast<float>(items.size()) + (pageHasNotice(items) ? sectionGap + noticeHeight : 0.0f);
}

}  // namespace

const MenuItemPlace& MenuLayout::place(size_t item) const {
    static const MenuItemPlace notShown;
    return shows(item) ? shownPlaces[item - firstShownItem] : notShown;
}

MenuLayout layoutMenu(MenuPage page, const std::vector<MenuItem>& items, int32_t framebufferWidth,
                      int32_t framebufferHeight, float contentScale, float textScale, size_t focusedItem,
                      size_t topItem) {
    MenuLayout layout;
    layout.page = page;
    layout.framebufferWidth = framebufferWidth;
    layout.framebufferHeight = framebufferHeight;
    layout.itemCount = items.size();
    if (framebufferWidth <= 0 || framebufferHeight <= 0 || items.empty()) {
        return layout;
    }
    const auto width = static_cast<float>(framebufferWidth);
    const auto height = static_cast<float>(framebufferHeight);
    const float margin = std::floor(windowMarginOfHeight * height);
    // One pitch on every page, so the text keeps its size from page to page. At the usual text size
    // the longest page of settings fits; a larger size, or the Levels page's many rows, make a page
    // show part of its rows.
    const float tallestPage =
        std::max({rowsAndNoticeOf(MenuPage::Pause), rowsAndNoticeOf(MenuPage::Settings),
                  rowsAndNoticeOf(MenuPage::Controls), rowsAndNoticeOf(MenuPage::Accessibility)}) +
        pageHeightBeyondRows;
    const float usualPitch = std::min(rowPitchOfHeight * height, (height - 2.0f * margin) / tallestPage);
    const float rowPitch =
        std::min(usualPitch * std::max(textScale, 0.0f), (width - 2.0f * margin) / panelWidth);
    layout.titleTextPixels = std::round(titleText * rowPitch);
    layout.itemTextPixels = std::round(itemText * rowPitch);
    layout.noticeTextPixels = std::round(noticeText * rowPitch);

    const bool hasNotice = pageHasNotice(items);
    const float beyondRows = pageHeightBeyondRows + (hasNotice ? sectionGap + noticeHeight : 0.0f);
    // A little slack, so a page that fits exactly is not cut by a rounding error.
    const float rowsRoom = (height - 2.0f * margin) / rowPitch - beyondRows + 1e-3f;
    const size_t rowsShownAtMost =
        std::clamp<size_t>(rowsRoom > 1.0f ? static_cast<size_t>(rowsRoom) : size_t{1}, size_t{1},
                           std::min(items.size(), menuRowsShownAtMost));
    const size_t focused = std::min(focusedItem, items.size() - 1);
    const size_t lowestTop = focused + 1 > rowsShownAtMost ? focused + 1 - rowsShownAtMost : 0;
    layout.firstShownItem = std::clamp(std::min(topItem, items.size() - rowsShownAtMost), lowestTop, focused);
    layout.endShownItem = layout.firstShownItem + rowsShownAtMost;

    const float pageHeight = (static_cast<float>(rowsShownAtMost) + beyondRows) * rowPitch;
    const float left = std::floor((width - panelWidth * rowPitch) * 0.5f);
    const float top = std::floor((height - pageHeight) * 0.5f);
    const float right = left + panelWidth * rowPitch;
    layout.panel = roundedRect(left, top, right, top + pageHeight);
    const float titleTop = top + panelPadding * rowPitch;
    layout.title = roundedRect(left, titleTop, right, titleTop + titleHeight * rowPitch);

    const float rowsTop = titleTop + (titleHeight + sectionGap) * rowPitch;
    const float rowLeft = left + rowInset * rowPitch;
    const float rowRight = right - rowInset * rowPitch;
    const float gap = strokePixels(rowGap, rowPitch, contentScale);
    const float marker = strokePixels(markerWidth, rowPitch, contentScale);
    const float track = strokePixels(trackHeight, rowPitch, contentScale);
    for (size_t index = layout.firstShownItem; index < layout.endShownItem; ++index) {
        MenuItemPlace& place = layout.shownPlaces[index - layout.firstShownItem];
        const float rowTop = rowsTop + static_cast<float>(index - layout.firstShownItem) * rowPitch;
        place.row = roundedRect(rowLeft, rowTop, rowRight, rowTop + rowPitch);
        place.row.height = std::max(1.0f, place.row.height - gap);
        place.marker = {place.row.x, place.row.y, marker, place.row.height};
        place.labelLeft = std::round(rowLeft + labelInset * rowPitch);
        place.valueRight = std::round(rowRight - valueInset * rowPitch);
        if (items[index].kind == MenuItemKind::Slider) {
            const float trackLeft = std::round(left + valueColumn * panelWidth * rowPitch);
            const float trackRight = place.valueRight - std::round(sliderNumberWidth * rowPitch);
            const float trackTop = std::round(place.row.y + (place.row.height - track) * 0.5f);
            place.sliderTrack = {trackLeft, trackTop, trackRight - trackLeft, track};
        }
    }
    if (hasNotice) {
        const float noticeTop = rowsTop + (static_cast<float>(rowsShownAtMost) + sectionGap) * rowPitch;
        layout.notice = roundedRect(rowLeft, noticeTop, rowRight, noticeTop + noticeHeight * rowPitch);
    }
    return layout;
}

int menuItemAt(const MenuLayout& layout, float x, float y) {
    for (size_t index = layout.firstShownItem; index < layout.endShownItem; ++index) {
        if (contains(layout.place(index).row, x, y)) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

bool onSliderTrack(const MenuLayout& layout, size_t item, float x, float y) {
    const MenuItemPlace& place = layout.place(item);
    if (place.sliderTrack.width <= 0.0f) {
        return false;
    }
    // Half a knob beyond either end still takes the end's value.
    const float reach = std::ceil(place.row.height * knobWidth * 0.5f);
    const PixelRect area{place.sliderTrack.x - reach, place.row.y, place.sliderTrack.width + 2.0f * reach,
                         place.row.height};
    return contains(area, x, y);
}

double sliderTrackFraction(const MenuLayout& layout, size_t item, float x) {
    const PixelRect& track = layout.place(item).sliderTrack;
    if (track.width <= 0.0f) {
        return 0.0;
    }
    return std::clamp(static_cast<double>(x - track.x) / track.width, 0.0, 1.0);
}

PixelRect sliderKnob(const MenuItemPlace& place, double fraction) {
    const PixelRect& track = place.sliderTrack;
    const float knob = std::max(track.height, std::round(place.row.height * knobWidth));
    const float knobTall = std::max(track.height, std::round(place.row.height * knobHeight));
    const float centreX = track.x + static_cast<float>(std::clamp(fraction, 0.0, 1.0)) * track.width;
    return {std::round(centreX - knob * 0.5f), std::round(track.y + (track.height - knobTall) * 0.5f), knob,
            knobTall};
}

FramebufferPoint cursorInFramebuffer(double cursorX, double cursorY, int windowWidth, int windowHeight,
                                     int framebufferWidth, int framebufferHeight) {
    if (windowWidth <= 0 || windowHeight <= 0) {
        return {static_cast<float>(cursorX), static_cast<float>(cursorY)};
    }
    return {static_cast<float>(cursorX * framebufferWidth / windowWidth),
            static_cast<float>(cursorY * framebufferHeight / windowHeight)};
}
