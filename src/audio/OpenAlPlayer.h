// Plays sound files through the OpenAL context that is current on the calling thread.
// Owned by one sound engine's worker thread: made, used and destroyed there while the engine's
// context is current, so its sources and buffers never meet another engine's context.
#pragma once

#include <AL/al.h>

#include <atomic>
#include <map>
#include <string>
#include <vector>

class OpenAlPlayer {
public:
    OpenAlPlayer();
    ~OpenAlPlayer();  // stops every sound and frees all sources and buffers
    OpenAlPlayer(const OpenAlPlayer&) = delete;
    OpenAlPlayer& operator=(const OpenAlPlayer&) = delete;

    // Starts the file once or looped; a file that cannot be decoded plays nothing. The first play of a
    // file decodes it and keeps the result for later plays.
    void play(const std::string& filePath, bool looped, const std::atomic<bool>& stopRequested);
    // Master volume of the context, 1 being the sounds' own level.
    void setListenerGain(float gain);

private:
    // The buffer holding the decoded file, or 0 when it cannot be decoded or stored.
    ALuint bufferFor(const std::string& filePath, const std::atomic<bool>& stopRequested);
    void deleteFinishedSources();

    std::map<std::string, ALuint> buffersByPath;
    std::vector<ALuint> sources;
    bool directChannelsSupported = false;
};
