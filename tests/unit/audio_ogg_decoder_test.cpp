/*
 * Checks decodeOggFile, which turns a whole Ogg Vorbis file into interleaved 16-bit samples with
 * their channel count and rate. It takes a byte limit on the decoded samples and a stop flag. Each
 * test writes an encoded tone to a scratch directory, decodes it and compares format, length and
 * peak level with the tone's recipe. Other cases cover unplayable files, a truncated file, the
 * size limit and a stop request.
 */
#include "audio/OggDecoder.h"

#include "audio_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// 1 << 30 is about a gigabyte, far more than any test tone decodes to, so the limit never trips.
constexpr std::size_t noLimit = 1u << 30;
// The stop flag stays false, so the decoder runs to the end.
const std::atomic<bool> keepGoing{false};

float peakOf(const DecodedSound& sound) {
    float peak = 0.0f;
    for (std::int16_t sample : sound.samples) {
        // Dividing by 32768 maps full scale to 1.0; a sample of -32768 gives exactly 1.0.
        peak = std::max(peak, std::fabs(sample / 32768.0f));
    }
    return peak;
}

}  // namespace

TEST(OggDecoder, DecodesAToneWithItsFormatLengthAndLevel) {
    const ToneRecipe tones[] = {
        {1, 22050, 0.25, 0.5f, 440.0f},
        {2, 44100, 0.1, 0.8f, 1000.0f},
    };
    ScratchDirectory scratch;
    for (const ToneRecipe& tone : tones) {
        SCOPED_TRACE(tone.channelCount);
        const std::string path = scratch.file("tone.ogg");
        writeFile(path, encodeToneOgg(tone));

        const std::optional<DecodedSound> sound = decodeOggFile(path, noLimit, keepGoing);

        ASSERT_TRUE(sound.has_value());
        EXPECT_EQ(sound->channelCount, tone.channelCount);
        EXPECT_EQ(sound->sampleRateHz, tone.sampleRateHz);
        EXPECT_EQ(
            sound->samples.size(),
            static_cast<std::size_t>(std::lround(tone.seconds * tone.sampleRateHz)) * tone.channelCount);
        EXPECT_NEAR(peakOf(*sound), tone.amplitude, 0.1f * tone.amplitude);
    }
}

TEST(OggDecoder, RejectsWhatIsNotAPlayableVorbisFile) {
    ScratchDirectory scratch;
    for (const std::string& name : makeUnplayableSoundFiles(scratch.path)) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(decodeOggFile(scratch.file(name), noLimit, keepGoing).has_value());
    }
}

TEST(OggDecoder, KeepsTheIntactPagesOfAFileCutInItsAudio) {
    ScratchDirectory scratch;
    const std::string path = scratch.file("cut.ogg");
    const std::string tone = encodeToneOgg({2, 44100, 2.0, 0.5f, 440.0f});
    // Keeping 95% of the bytes cuts into the audio pages, so the decoder must return what it could
    // read instead of failing.
    writeFile(path, tone.substr(0, tone.size() * 95 / 100));

    const std::optional<DecodedSound> sound = decodeOggFile(path, noLimit, keepGoing);

    ASSERT_TRUE(sound.has_value());
    EXPECT_GT(sound->samples.size(), 0u);
    // The result is shorter than the full 2 s of stereo, which is 176400 samples.
    EXPECT_LT(sound->samples.size(), 2u * 44100u * 2u);
    EXPECT_NEAR(peakOf(*sound), 0.5f, 0.05f);
}

TEST(OggDecoder, DecodesUpToTheSizeLimitAndNoFurther) {
    ScratchDirectory scratch;
    const std::string path = scratch.file("tone.ogg");
    writeFile(path, encodeToneOgg({2, 44100, 0.5, 0.5f, 440.0f}));
    // 0.5 s of stereo 16-bit audio is 22050 frames × 2 channels × 2 bytes = 88200 bytes, so the
    // limit exactly fits the whole tone.
    const std::size_t pcmBytes = 22050u * 2u * 2u;

    EXPECT_TRUE(decodeOggFile(path, pcmBytes, keepGoing).has_value());
    // One byte less than the decoded size must be refused outright rather than truncated.
    EXPECT_FALSE(decodeOggFile(path, pcmBytes - 1, keepGoing).has_value());
}

TEST(OggDecoder, GivesUpWhenStopIsRequested) {
    ScratchDirectory scratch;
    const std::string path = scratch.file("tone.ogg");
    writeFile(path, encodeToneOgg({}));
    // The flag is already set before decoding starts, so no result may come back.
    const std::atomic<bool> stop{true};

    EXPECT_FALSE(decodeOggFile(path, noLimit, stop).has_value());
}
