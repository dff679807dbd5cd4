/*
 * Maps sound names to captions and keeps the few captions whose sounds still play. add replaces a
 * caption with the same source and text and drops the oldest past linesAtMost; lines prunes the
 * captions whose sounds stopped, then writes one line each with a side word for the listener.
 */
#include "app/overlay/SoundCaptions.h"

#include "audio/SoundPlayback.h"
#include "camera/SoundSide.h"
#include "core/Translation.h"

#include <algorithm>
#include <cstring>

namespace {

struct SoundCaptionText {
    const char* soundName;
    const char* caption;
};

// Null for no side.
const char* sideText(SoundSide side) {
    switch (side) {
        case SoundSide::None:
            break;
        case SoundSide::Ahead:
            return translatable("(ahead)");
        case SoundSide::Behind:
            return translatable("(behind)");
        case SoundSide::Left:
            return translatable("(left)");
        case SoundSide::Right:
            return translatable("(right)");
    }
    return nullptr;
}

bool sameSource(const SoundCaption& a, const SoundCaption& b) {
    // Sources are compared by address, texts by content.
    return a.source == b.source && std::strcmp(a.text, b.text) == 0;
}

}  // namespace

const char* captionForSound(const std::string& soundName) {
    // Filled at first use: its names come from another file, so a table at file scope would be filled
    // only at start-up, perhaps after another file's statics have asked for a caption.
    static const SoundCaptionText soundCaptionTexts[] = {
        {doorSoundName, translatable("[Door opening]")},
        {flashlightSoundName, translatable("[Flashlight click]")},
    };
    for (const SoundCaptionText& entry : soundCaptionTexts) {
        if (soundName == entry.soundName) {
            return entry.caption;
        }
    }
    return nullptr;
}

void SoundCaptions::add(SoundCaption caption) {
    if (caption.text == nullptr || !caption.sound.isHeard()) {
        return;
    }
    // Removing the old copy before the push moves a repeated sound's caption to the bottom instead
    // of showing it twice.
    captions.erase(
        std::remove_if(captions.begin(), captions.end(),
                       [&caption](const SoundCaption& shown) { return sameSource(shown, caption); }),
        captions.end());
    captions.push_back(std::move(caption));
    // Each add grows the list by at most one, so dropping the front once keeps it within
    // linesAtMost.
    if (captions.size() > linesAtMost) {
        captions.erase(captions.begin());
    }
}

const std::string& SoundCaptions::lines(const Camera& listener) {
    captions.erase(std::remove_if(captions.begin(), captions.end(),
                                  [](const SoundCaption& shown) { return !shown.sound.isHeard(); }),
                   captions.end());
    text.clear();
    for (const SoundCaption& caption : captions) {
        if (!text.empty()) {
            text += '\n';
        }
        text += translated(caption.text);
        // Only captions with a position ask for a side.
        const char* side = caption.position ? sideText(soundSide(listener, *caption.position)) : nullptr;
        if (side != nullptr) {
            text += ' ';
            text += translated(side);
        }
    }
    return text;
}
