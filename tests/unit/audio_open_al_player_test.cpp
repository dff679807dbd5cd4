#include "audio/OpenAlPlayer.h"

#include "audio/StreamingSource.h"
#include "audio_test_support.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

constexpr int mixRateHz = 44100;
constexpr int blockFrames = 4096;  // about 93 ms of the mix

float peakOf(const std::vector<float>& samples) {
    float peak = 0.0f;
    for (float sample : samples) {
        peak = std::max(peak, std::fabs(sample));
    }
    return peak;
}

// An OpenAL context on a loopback device, current while this lives: the test renders the mix itself,
// block by block, so what it measures does not depend on time.
class LoopbackContext {
public:
    LoopbackContext() {
        const auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        renderSamples =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        device = openLoopback != nullptr && renderSamples != nullptr ? openLoopback(nullptr) : nullptr;
        const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_FREQUENCY,
                                     mixRateHz,
                                     0};
        context = device != nullptr ? alcCreateContext(device, attributes) : nullptr;
        if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
            throw std::runtime_error("no OpenAL loopback context");
        }
    }
    ~LoopbackContext() {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }
    LoopbackContext(const LoopbackContext&) = delete;
    LoopbackContext& operator=(const LoopbackContext&) = delete;

    // The next `frames` frames of the mix, stereo interleaved.
    std::vector<float> render(int frames) {
        std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
        renderSamples(device, samples.data(), frames);
        return samples;
    }
    // The peak of the next `frames` frames of the mix.
    float renderPeak(int frames) { return peakOf(render(frames)); }

private:
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
};

// What the context's buffers hold: OpenAL numbers them from 1, so looking at the first few thousand
// names finds them all.
struct BufferFootprint {
    std::size_t bufferCount = 0;
    std::size_t byteCount = 0;
};
BufferFootprint buffersInTheContext() {
    BufferFootprint footprint;
    for (ALuint name = 1; name < 4096; ++name) {
        if (alIsBuffer(name) == AL_TRUE) {
            ALint size = 0;
            alGetBufferi(name, AL_SIZE, &size);
            footprint.bufferCount += 1;
            footprint.byteCount += static_cast<std::size_t>(size);
        }
    }
    return footprint;
}

std::vector<ALuint> sourcesInTheContext() {
    std::vector<ALuint> sources;
    for (ALuint name = 1; name < 4096; ++name) {
        if (alIsSource(name) == AL_TRUE) {
            sources.push_back(name);
        }
    }
    return sources;
}

std::vector<float> sortedSourceGains() {
    std::vector<float> gains;
    for (ALuint source : sourcesInTheContext()) {
        ALfloat gain = 0.0f;
        alGetSourcef(source, AL_GAIN, &gain);
        gains.push_back(gain);
    }
    std::sort(gains.begin(), gains.end());
    return gains;
}

float listenerGain() {
    ALfloat gain = 0.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

// The one source's place in its queue, in frames.
ALint sampleOffset() {
    const std::vector<ALuint> sources = sourcesInTheContext();
    ALint offset = -1;
    if (sources.size() == 1) {
        alGetSourcei(sources[0], AL_SAMPLE_OFFSET, &offset);
    }
    return offset;
}

// The mix of a player fed as its engine feeds it: refilled before each block.
std::vector<float> renderBlocks(LoopbackContext& loopback, OpenAlPlayer& player, int blockCount) {
    std::vector<float> mix;
    for (int block = 0; block < blockCount; ++block) {
        player.refill();
        const std::vector<float> samples = loopback.render(blockFrames);
        mix.insert(mix.end(), samples.begin(), samples.end());
    }
    return mix;
}

}  // namespace

// A short sound played just after a long track sounds in the very first block of the mix, and each
// sound holds the same few buffers whether its track lasts three seconds or thirty.
TEST(OpenAlPlayer, AShortSoundStartsOverALongTrackAndNeitherHoldsMoreThanAFewBuffers) {
    const ToneRecipe shortTone{2, 44100, 0.2, 0.5f, 880.0f};
    const int playedBlocks = 27;  // about 2.5 s: the short sound is over, the long track is not
    const std::size_t bytesPerSound = StreamingSource::bufferCount * StreamingSource::framesPerBuffer * 2 * 2;
    ScratchDirectory scratch;
    writeFile(scratch.file("short.ogg"), encodeToneOgg(shortTone));
    std::vector<BufferFootprint> mostHeld;

    for (const double trackSeconds : {3.0, 30.0}) {
        SCOPED_TRACE(trackSeconds);
        const ToneRecipe track{2, 22050, trackSeconds, 0.3f, 330.0f};
        writeFile(scratch.file("track.ogg"), encodeToneOgg(track));
        LoopbackContext loopback;
        OpenAlPlayer player;

        player.play(scratch.file("track.ogg"), false, SoundKind::Music);
        player.play(scratch.file("short.ogg"), false, SoundKind::Effect);

        BufferFootprint most = buffersInTheContext();
        EXPECT_GT(loopback.renderPeak(blockFrames), track.amplitude + 0.5f * shortTone.amplitude);
        float lastPeak = 0.0f;
        for (int block = 1; block < playedBlocks; ++block) {
            player.refill();
            const BufferFootprint now = buffersInTheContext();
            most.bufferCount = std::max(most.bufferCount, now.bufferCount);
            most.byteCount = std::max(most.byteCount, now.byteCount);
            lastPeak = loopback.renderPeak(blockFrames);
        }
        EXPECT_NEAR(lastPeak, track.amplitude, 0.03f);
        // The short sound's buffers are gone with it.
        EXPECT_EQ(buffersInTheContext().bufferCount, StreamingSource::bufferCount);
        EXPECT_EQ(most.bufferCount, 2 * StreamingSource::bufferCount);
        EXPECT_LE(most.byteCount, 2 * bytesPerSound);
        mostHeld.push_back(most);
    }

    ASSERT_EQ(mostHeld.size(), 2u);
    EXPECT_EQ(mostHeld[0].byteCount, mostHeld[1].byteCount);
}

TEST(OpenAlPlayer, LevelsReachPlayingSoundsAtOnceAndSoundsStartedLater) {
    const ToneRecipe music{2, 44100, 1.0, 0.6f, 330.0f};
    const ToneRecipe effect{2, 44100, 0.2, 0.8f, 880.0f};
    const SoundLevels levels{0.5f, 0.4f, 0.75f};
    constexpr float playerVolume = 0.5f;
    ScratchDirectory scratch;
    writeFile(scratch.file("music.ogg"), encodeToneOgg(music));
    writeFile(scratch.file("effect.ogg"), encodeToneOgg(effect));
    LoopbackContext loopback;
    OpenAlPlayer player;
    player.setVolume(playerVolume);
    player.play(scratch.file("music.ogg"), true, SoundKind::Music);
    EXPECT_NEAR(loopback.renderPeak(blockFrames), music.amplitude * playerVolume, 0.03f);

    player.setLevels(levels);

    EXPECT_FLOAT_EQ(listenerGain(), playerVolume * levels.master);
    EXPECT_THAT(sortedSourceGains(), testing::ElementsAre(levels.music));
    // The mixer eases into a new gain over the first block.
    renderBlocks(loopback, player, 1);
    EXPECT_NEAR(loopback.renderPeak(blockFrames),
                music.amplitude * playerVolume * levels.master * levels.music, 0.01f);
    player.play(scratch.file("effect.ogg"), false, SoundKind::Effect);
    EXPECT_THAT(sortedSourceGains(), testing::ElementsAre(levels.music, levels.effects));
    player.setVolume(1.0f);
    EXPECT_FLOAT_EQ(listenerGain(), levels.master);
}

// The track outlasts its queue, the pause outlasts both: the mix around a pause, the paused stretch
// cut out, is the mix without one.
TEST(OpenAlPlayer, APausedStreamHoldsItsPlaceAndGoesOnFromThere) {
    const ToneRecipe track{2, 44100, 2.0, 0.2f, 440.0f, 4096, 0.8f};
    constexpr int blocksBeforePause = 8;
    constexpr int pausedBlocks = 30;
    constexpr int blocksInAll = 25;  // past the end of the track
    ScratchDirectory scratch;
    writeFile(scratch.file("track.ogg"), encodeToneOgg(track));
    std::vector<float> unpaused;
    {
        LoopbackContext loopback;
        OpenAlPlayer player;
        player.play(scratch.file("track.ogg"), false, SoundKind::Music);
        unpaused = renderBlocks(loopback, player, blocksInAll);
    }
    LoopbackContext loopback;
    OpenAlPlayer player;
    player.play(scratch.file("track.ogg"), false, SoundKind::Music);
    std::vector<float> heard = renderBlocks(loopback, player, blocksBeforePause);

    player.setPaused(true);
    // The offset counts from the oldest buffer queued, so it is read once the played ones are gone.
    player.refill();
    const ALint offsetAtPause = sampleOffset();
    const std::vector<float> whilePaused = renderBlocks(loopback, player, pausedBlocks);

    EXPECT_LT(peakOf(whilePaused), audibleLevel);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(sampleOffset(), offsetAtPause);

    player.setPaused(false);
    const std::vector<float> firstBlock = renderBlocks(loopback, player, 1);
    EXPECT_GT(sampleOffset(), offsetAtPause);
    const std::vector<float> rest = renderBlocks(loopback, player, blocksInAll - blocksBeforePause - 1);
    player.refill();

    heard.insert(heard.end(), firstBlock.begin(), firstBlock.end());
    heard.insert(heard.end(), rest.begin(), rest.end());
    ASSERT_EQ(heard.size(), unpaused.size());
    float largestDifference = 0.0f;
    for (std::size_t i = 0; i < heard.size(); ++i) {
        largestDifference = std::max(largestDifference, std::fabs(heard[i] - unpaused[i]));
    }
    EXPECT_LT(largestDifference, 0.01f);
    EXPECT_FALSE(player.isPlaying());
}

TEST(OpenAlPlayer, ASoundStartedWhilePausedWaitsForTheResume) {
    const ToneRecipe tone{2, 44100, 0.2, 0.5f, 880.0f};
    ScratchDirectory scratch;
    writeFile(scratch.file("tone.ogg"), encodeToneOgg(tone));
    LoopbackContext loopback;
    OpenAlPlayer player;
    player.setPaused(true);

    player.play(scratch.file("tone.ogg"), false, SoundKind::Effect);

    EXPECT_LT(peakOf(renderBlocks(loopback, player, 5)), audibleLevel);
    EXPECT_TRUE(player.isPlaying());
    player.setPaused(false);
    EXPECT_NEAR(peakOf(renderBlocks(loopback, player, 1)), tone.amplitude, 0.05f);
}

// A sound's token is what tells its starter it is heard: held in every block the mix has the sound
// in, through a pause, and let go once a block has played silent after it, not when the file has been
// read (long before, for a sound longer than its queue). A file that plays nothing lets go at once.
TEST(OpenAlPlayer, ASoundKeepsItsTokenWhileItsMixHasItAndLetsGoAfter) {
    const ToneRecipe tone{2, 44100, 1.5, 0.5f, 440.0f};
    constexpr int blocksBeforePause = 4;
    constexpr int pausedBlocks = 20;
    ScratchDirectory scratch;
    writeFile(scratch.file("tone.ogg"), encodeToneOgg(tone));
    writeFile(scratch.file("broken.ogg"), "not a sound");
    LoopbackContext loopback;
    OpenAlPlayer player;
    auto brokenToken = std::make_shared<SoundToken>();
    const SoundHandle broken(brokenToken);
    player.play(scratch.file("broken.ogg"), false, SoundKind::Effect, std::move(brokenToken));
    EXPECT_FALSE(broken.isHeard());

    auto token = std::make_shared<SoundToken>();
    const SoundHandle sound(token);
    player.play(scratch.file("tone.ogg"), false, SoundKind::Effect, std::move(token));
    for (int block = 0; block < blocksBeforePause; ++block) {
        ASSERT_TRUE(sound.isHeard()) << block;
        EXPECT_GT(peakOf(renderBlocks(loopback, player, 1)), audibleLevel) << block;
    }
    player.setPaused(true);
    for (int block = 0; block < pausedBlocks; ++block) {
        EXPECT_LT(peakOf(renderBlocks(loopback, player, 1)), audibleLevel) << block;
        ASSERT_TRUE(sound.isHeard()) << "paused, block " << block;
    }
    player.setPaused(false);
    int blocksHeard = blocksBeforePause;
    float peak = 1.0f;
    while (peak > audibleLevel && blocksHeard < 100) {
        ASSERT_TRUE(sound.isHeard()) << blocksHeard;
        peak = peakOf(renderBlocks(loopback, player, 1));
        blocksHeard += peak > audibleLevel ? 1 : 0;
    }
    // The whole tone was heard, a block is 93 ms; then the next refill lets go.
    EXPECT_NEAR(blocksHeard * blockFrames / double(mixRateHz), tone.seconds, 0.1);
    player.refill();
    EXPECT_FALSE(sound.isHeard());
}
