// Plays sound files through the OpenAL context that is current on the calling thread, each streamed
// from its file through a few queued buffers, at the levels of its kind and paused or not as a whole.
// Owned by one sound engine's worker thread: made, used and destroyed there while the engine's context
// is current, so its sources and buffers never meet another engine's context.
#pragma once

#include "audio/SoundHandle.h"
#include "audio/SoundLevels.h"
#include "audio/StreamingSource.h"

#include <memory>
#include <string>
#include <vector>

class OpenAlPlayer {
public:
    OpenAlPlayer();
    ~OpenAlPlayer();  // stops every sound and frees all sources and buffers
    OpenAlPlayer(const OpenAlPlayer&) = delete;
    OpenAlPlayer& operator=(const OpenAlPlayer&) = delete;

    // Starts the file once or looped, after decoding no more than its first few buffers; a file that
    // cannot be decoded plays nothing. Started while paused, it is first heard on resuming. The sound
    // keeps `token`, if any, until it ends or is stopped.
    void play(const std::string& filePath, bool looped, SoundKind kind,
              std::shared_ptr<SoundToken> token = {});
    // Keeps every sound's queue filled and frees the sounds that have ended. Called often enough that
    // no queue runs dry.
    void refill();
    // Whether any sound has not ended yet (a looped one never ends, a paused one waits).
    bool isPlaying() const { return !sounds.empty(); }
    // Whether refill() has anything to do: some sound plays on.
    bool needsRefills() const { return isPlaying() && !paused; }

    // This player's own volume, 1 being the sounds' own level; the levels' master multiplies it.
    void setVolume(float volume);
    // Heard at once on every sound, and taken by the sounds started later.
    void setLevels(const SoundLevels& levels);
    // Every sound stops where it is, or goes on from there.
    void setPaused(bool paused);

private:
    struct Sound {
        std::unique_ptr<StreamingSource> stream;
        SoundKind kind;
        std::shared_ptr<SoundToken> token;
    };

    void applyListenerGain();
    float levelOf(SoundKind kind) const;

    std::vector<Sound> sounds;
    bool directChannelsSupported = false;
    float volume = 1.0f;
    SoundLevels levels;
    bool paused = false;
};
