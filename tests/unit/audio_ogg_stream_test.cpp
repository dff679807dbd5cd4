/*
 * Checks OggVorbisStream, which opens an Ogg Vorbis file and hands out interleaved 16-bit frames
 * on demand through read, with rewind back to the first frame. Helpers drain a stream in
 * fixed-size reads, measure its peak and split an encoded file into its Ogg pages so one page can
 * be dropped. Tests cover format, length and level, unplayable and truncated files, a lost middle
 * page, how many frames each read returns, and rewinding.
 */
#include "audio/OggVorbisStream.h"

#include "audio_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Every frame left in the stream, read `framesPerRead` at a time.
std::vector<std::int16_t> readToTheEnd(OggVorbisStream& stream, std::size_t framesPerRead = 1000) {
    // read counts frames, so the buffer holds framesPerRead × channelCount samples.
    const std::size_t channelCount = static_cast<std::size_t>(stream.channelCount());
    std::vector<std::int16_t> samples;
    std::vector<std::int16_t> piece(framesPerRead * channelCount);
    // A read of zero frames ends the loop; a short read copies only the frames it filled.
    while (const std::size_t frames = stream.read(piece.data(), framesPerRead)) {
        samples.insert(samples.end(), piece.begin(), piece.begin() + frames * channelCount);
    }
    return samples;
}

float peakOf(const std::vector<std::int16_t>& samples) {
    float peak = 0.0f;
    for (std::int16_t sample : samples) {
        // Divides by 32768 so full scale maps to 1.0.
        peak = std::max(peak, std::fabs(sample / 32768.0f));
    }
    return peak;
}

// The file's Ogg pages, each as its bytes: a 27-byte header whose last byte counts the lacing
// values that follow it, and a body as long as those values add up to.
std::vector<std::string> oggPages(const std::string& file) {
    std::vector<std::string> pages;
    std::size_t offset = 0;
    // Stops once fewer than 27 bytes remain, so a partial header at the end is dropped.
    while (offset + 27 <= file.size()) {
        // Byte 26 of the header is the segment count, 0 to 255.
        const std::size_t segmentCount = static_cast<unsigned char>(file[offset + 26]);
        std::size_t size = 27 + segmentCount;
        for (std::size_t segment = 0; segment < segmentCount; ++segment) {
            // Each lacing value, 0 to 255, adds its bytes to the page body.
            size += static_cast<unsigned char>(file[offset + 27 + segment]);
        }
        // substr stops at the end of the string, so a cut last page is kept short rather than
        // overrunning.
        pages.push_back(file.substr(offset, size));
        offset += size;
    }
    return pages;
}

}  // namespace

TEST(OggVorbisStream, DecodesAToneWithItsFormatLengthAndLevel) {
    const ToneRecipe tones[] = {
        {1, 22050, 0.25, 0.5f, 440.0f},
        {2, 44100, 0.1, 0.8f, 1000.0f},
    };
    ScratchDirectory scratch;
    for (const ToneRecipe& tone : tones) {
        SCOPED_TRACE(tone.channelCount);
        const std::string path = scratch.file("tone.ogg");
        writeFile(path, encodeToneOgg(tone));

        // open returns null when the file cannot be played.
        const std::unique_ptr<OggVorbisStream> stream = OggVorbisStream::open(path);

        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(stream->channelCount(), tone.channelCount);
        EXPECT_EQ(stream->sampleRateHz(), tone.sampleRateHz);
        const std::vector<std::int16_t> samples = readToTheEnd(*stream);
        // Expected samples are the rounded frame count times the channels.
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(std::lround(tone.seconds * tone.sampleRateHz)) *
                                      tone.channelCount);
        EXPECT_NEAR(peakOf(samples), tone.amplitude, 0.1f * tone.amplitude);
    }
}

TEST(OggVorbisStream, RejectsWhatIsNotAPlayableVorbisFile) {
    ScratchDirectory scratch;
    for (const std::string& name : makeUnplayableSoundFiles(scratch.path)) {
        SCOPED_TRACE(name);
        EXPECT_EQ(OggVorbisStream::open(scratch.file(name)), nullptr);
    }
}

TEST(OggVorbisStream, KeepsTheIntactPagesOfAFileCutInItsAudio) {
    ScratchDirectory scratch;
    const std::string path = scratch.file("cut.ogg");
    const std::string tone = encodeToneOgg({2, 44100, 2.0, 0.5f, 440.0f});
    // The last 5% of the bytes are gone, cutting into the audio pages.
    writeFile(path, tone.substr(0, tone.size() * 95 / 100));

    const std::unique_ptr<OggVorbisStream> stream = OggVorbisStream::open(path);

    ASSERT_NE(stream, nullptr);
    const std::vector<std::int16_t> samples = readToTheEnd(*stream);
    EXPECT_GT(samples.size(), 0u);
    // Fewer samples than the full 2 s of stereo, which would be 176400.
    EXPECT_LT(samples.size(), 2u * 44100u * 2u);
    EXPECT_NEAR(peakOf(samples), 0.5f, 0.05f);
}

TEST(OggVorbisStream, PlaysOnAfterAPageLostInTheMiddle) {
    ScratchDirectory scratch;
    const std::string path = scratch.file("gap.ogg");
    const std::size_t toneFrames = 4 * 44100;
    // The tone is split into pages; more than ten are needed so that losing one leaves most of the
    // tone.
    const std::vector<std::string> pages = oggPages(encodeToneOgg({2, 44100, 4.0, 0.5f, 440.0f, 512}));
    ASSERT_GT(pages.size(), 10u);
    std::string withGap;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        // Only the middle page is left out; with 20 pages that is page 10.
        if (page != pages.size() / 2) {
            withGap += pages[page];
        }
    }
    writeFile(path, withGap);

    const std::unique_ptr<OggVorbisStream> stream = OggVorbisStream::open(path);

    ASSERT_NE(stream, nullptr);
    const std::vector<std::int16_t> samples = readToTheEnd(*stream);
    // All but about one page of the tone: the part after the gap plays too.
    EXPECT_GT(samples.size(), 2u * (toneFrames - 2 * toneFrames / pages.size()));
    // The lost page must show up as missing samples.
    EXPECT_LT(samples.size(), 2u * toneFrames);
    EXPECT_NEAR(peakOf(samples), 0.5f, 0.05f);
}

TEST(OggVorbisStream, ReadsAsManyFramesAsAskedUntilTheEnd) {
    ScratchDirectory scratch;
    const std::string path = scratch.file("tone.ogg");
    writeFile(path, encodeToneOgg({2, 44100, 0.5, 0.5f, 440.0f}));
    // 0.5 s at 44100 Hz is 22050 frames.
    const std::size_t toneFrames = 22050;

    for (const std::size_t framesPerRead : {std::size_t{1}, std::size_t{100}, std::size_t{8192}}) {
        SCOPED_TRACE(framesPerRead);
        const std::unique_ptr<OggVorbisStream> stream = OggVorbisStream::open(path);
        ASSERT_NE(stream, nullptr);
        std::vector<std::int16_t> piece(framesPerRead * 2);
        std::size_t framesSoFar = 0;
        // Full reads are made while they fit; with 8192 frames per read, two reads reach 16384,
        // the third returns the remaining 5666, and a fourth returns 0.
        while (framesSoFar + framesPerRead <= toneFrames) {
            ASSERT_EQ(stream->read(piece.data(), framesPerRead), framesPerRead) << "after " << framesSoFar;
            framesSoFar += framesPerRead;
        }
        EXPECT_EQ(stream->read(piece.data(), framesPerRead), toneFrames - framesSoFar);
        // Past the end, every further read keeps returning zero.
        EXPECT_EQ(stream->read(piece.data(), framesPerRead), 0u);
        EXPECT_EQ(stream->read(piece.data(), framesPerRead), 0u);
    }
}

TEST(OggVorbisStream, RewindStartsAgainAtTheFirstFrame) {
    ScratchDirectory scratch;
    const std::string path = scratch.file("tone.ogg");
    writeFile(path, encodeToneOgg({1, 22050, 0.2, 0.5f, 440.0f}));
    const std::unique_ptr<OggVorbisStream> stream = OggVorbisStream::open(path);
    ASSERT_NE(stream, nullptr);
    const std::vector<std::int16_t> firstPass = readToTheEnd(*stream);

    ASSERT_TRUE(stream->rewind());

    // A different read size of 333 frames must give the same samples, so rewinding restarts
    // exactly at frame zero.
    EXPECT_EQ(readToTheEnd(*stream, 333), firstPass);
}
