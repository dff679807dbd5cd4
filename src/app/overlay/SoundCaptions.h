// Captions for the sounds that matter to play: what is heard and from which side of the player, for
// as long as it is heard. The Game adds one as it starts such a sound and asks for the lines each
// playing frame; the overlay writes them at the bottom of the window when captions are on. No GL;
// main thread only.
#pragma once

#include "audio/SoundHandle.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class Camera;

// The caption of a sound file ("door_open_close"), English and marked for translation; null for
// sounds without one (the ambient track).
const char* captionForSound(const std::string& soundName);

struct SoundCaption {
    const char* text = nullptr;  // English, from captionForSound; shown translated
    // What makes the sound, compared and never followed: a new sound from the same source with the
    // same caption takes the place of the one still shown. Null stands for the player and the game.
    const void* source = nullptr;
    std::optional<glm::vec3> position;  // none for sounds without a place, such as the flashlight
    SoundHandle sound;
};

class SoundCaptions {
public:
    static constexpr std::size_t linesAtMost = 3;

    // Shows the caption while its sound is heard, below the others; the oldest goes beyond
    // linesAtMost. A caption without text, or of a sound already over, shows nothing.
    void add(SoundCaption caption);
    // Drops the captions whose sounds are over, then writes one line per caption, oldest first, with
    // the side its source lies on for `listener`; "" when none. The text is kept and reused.
    const std::string& lines(const Camera& listener);

private:
    std::vector<SoundCaption> captions;
    std::string text;
};
