// What the starter of a sound keeps to ask whether it is still heard. The engine's worker holds the
// sound's token from the play request until its OpenAL source has played its last queued sample, the
// engine stops it, or its file turns out to give no sound; the handle only watches the token. Plain
// value; ask from any thread.
#pragma once

#include <memory>

// Alive exactly as long as its sound may still be heard.
struct SoundToken {};

class SoundHandle {
public:
    // A sound that was never started: never heard.
    SoundHandle() = default;
    explicit SoundHandle(const std::shared_ptr<SoundToken>& token) : token(token) {}

    // True while the sound is waiting to start, playing or paused; false once it is over.
    bool isHeard() const { return !token.expired(); }

private:
    std::weak_ptr<SoundToken> token;
};
