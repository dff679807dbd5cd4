/*
 * Keeps one StreamingSource per started sound, along with its kind and token, and applies this
 * player's volume, levels and pause to all of them. refill tops up each source's buffers and drops
 * the sounds whose queues have emptied, releasing each one's token so its handle can stop
 * reporting it as heard.
 */
#include "audio/OpenAlPlayer.h"

#include "audio/OggVorbisStream.h"

#include <AL/al.h>

#include <algorithm>

// The extension is looked up once, in the context current on this thread, and handed to every
// source opened.
OpenAlPlayer::OpenAlPlayer()
    : directChannelsSupported(alIsExtensionPresent("AL_SOFT_direct_channels") == AL_TRUE) {}

OpenAlPlayer::~OpenAlPlayer() = default;

void OpenAlPlayer::play(const std::string& filePath, bool looped, SoundKind kind,
                        std::shared_ptr<SoundToken> token) {
    std::unique_ptr<OggVorbisStream> stream = OggVorbisStream::open(filePath);
    if (!stream) {
        return;
    }
    std::unique_ptr<StreamingSource> sound =
        StreamingSource::open(std::move(stream), looped, directChannelsSupported);
    if (!sound) {
        return;
    }
    sound->setGain(levelOf(kind));
    if (!paused) {
        sound->play();
    }
    sounds.push_back(Sound{std::move(sound), kind, std::move(token)});
}

void OpenAlPlayer::refill() {
    // StreamingSource::refill returns false once no buffer is left queued, and erasing that entry
    // destroys its source and buffers.
    sounds.erase(std::remove_if(sounds.begin(), sounds.end(),
                                [](const Sound& sound) { return !sound.stream->refill(); }),
                 sounds.end());
}

void OpenAlPlayer::setVolume(float newVolume) {
    volume = newVolume;
    applyListenerGain();
}

void OpenAlPlayer::setLevels(const SoundLevels& newLevels) {
    levels = newLevels;
    applyListenerGain();
    for (const Sound& sound : sounds) {
        sound.stream->setGain(levelOf(sound.kind));
    }
}

void OpenAlPlayer::setPaused(bool nowPaused) {
    if (nowPaused == paused) {
        return;
    }
    paused = nowPaused;
    for (const Sound& sound : sounds) {
        if (paused) {
            sound.stream->pause();
        } else {
            sound.stream->play();
        }
    }
}

// For example, a volume of 0.4 and a master of 0.5 give a listener gain of 0.2; each source's own
// gain carries its kind's level, so a sound plays at the product of the two.
void OpenAlPlayer::applyListenerGain() {
    // The listener's gain scales the whole context.
    alListenerf(AL_GAIN, volume * levels.master);
}

float OpenAlPlayer::levelOf(SoundKind kind) const {
    return kind == SoundKind::Music ? levels.music : levels.effects;
}
