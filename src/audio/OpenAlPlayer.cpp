#include "audio/OpenAlPlayer.h"

#include "audio/OggVorbisStream.h"

#include <AL/al.h>

#include <algorithm>

OpenAlPlayer::OpenAlPlayer()
    : directChannelsSupported(alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE) {}

OpenAlPlayer::~OpenAlPlayer() = default;

void OpenAlPlayer::play(const std::string& filePath, bool looped) {
    std::unique_ptr<OggVorbisStream> stream = OggVorbisStream::open(filePath);
    if (!stream) {
        return;
    }
    std::unique_ptr<StreamingSource> sound =
        StreamingSource::start(std::move(stream), looped, directChannelsSupported);
    if (sound) {
        sounds.push_back(std::move(sound));
    }
}

void OpenAlPlayer::refill() {
    sounds.erase(
        std::remove_if(sounds.begin(), sounds.end(),
                       [](const std::unique_ptr<StreamingSource>& sound) { return !sound->refill(); }),
        sounds.end());
}

void OpenAlPlayer::setListenerGain(float gain) { alListenerf(AL_GAIN, gain); }
