// What a sound is for and how loud each kind plays: the player's volume settings as the sound engines
// take them. Plain values, copied freely; setSoundLevels (audio/SoundEngine.h) hands them to the engines.
#pragma once

// The ambient track is Music; everything else is an Effect.
enum class SoundKind { Music, Effect };

// Each from 0 (silent) to 1 (the sound's own level). A sound plays at master times its kind's level,
// times its engine's own volume.
struct SoundLevels {
    float master = 1.0f;
    float music = 1.0f;
    float effects = 1.0f;
};
