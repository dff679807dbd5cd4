/*
 * Checks SoundEngine on a real OpenAL output inside runSoundScenario, which runs each lambda with
 * no device, a discarding one or one recorded to a wave file. It returns the lambda's report
 * together with the recording. Engines come from SoundEngine::create, which these tests expect to
 * give null when no engine can be made. play2D starts a file once or looped, and setSoundVolume
 * scales one engine's output. waitUntilAudible and waitUntilRecorded pace each lambda against the
 * recording, and the recording is then searched for onsets and peaks.
 */
#include "audio/SoundEngine.h"

#include "audio_test_support.h"

#include <AL/alc.h>
#include <gtest/gtest.h>
#include <pthread.h>

namespace {

// The tone all tests share: stereo at 44100 Hz, toneSeconds long, at half of full scale.
const ToneRecipe tone{2, 44100, toneSeconds, 0.5f, 440.0f};

// Threads started without a stack size of their own (the engine's worker) get one that no address
// space holds, so they cannot start; OpenAL Soft gives its own threads their stack size.
class ThreadsWithoutStackRoom {
public:
    // The current defaults are saved so the destructor can put them back.
    ThreadsWithoutStackRoom() {
        pthread_getattr_default_np(&saved);
        pthread_attr_t huge;
        pthread_getattr_default_np(&huge);
        // 1 << 47 bytes is 128 TiB of stack.
        pthread_attr_setstacksize(&huge, std::size_t{1} << 47);
        // This becomes the default for every thread created without attributes of its own.
        pthread_setattr_default_np(&huge);
        pthread_attr_destroy(&huge);
    }
    ~ThreadsWithoutStackRoom() {
        // Restoring the saved defaults lets threads created later start normally.
        pthread_setattr_default_np(&saved);
        pthread_attr_destroy(&saved);
    }
    ThreadsWithoutStackRoom(const ThreadsWithoutStackRoom&) = delete;
    ThreadsWithoutStackRoom& operator=(const ThreadsWithoutStackRoom&) = delete;

private:
    pthread_attr_t saved;
};

}  // namespace

TEST(SoundEngine, IsNotCreatedWithoutAnOutputDevice) {
    const ScenarioOutcome outcome = runSoundScenario(
        "no-device", AudioOutput::none, [] { return SoundEngine::create() ? "engine" : "none"; });

    EXPECT_EQ(outcome.report, "none");
}

TEST(SoundEngine, AWorkerThatCannotStartLeavesTheDeviceClean) {
    const ScenarioOutcome outcome = runSoundScenario("no-worker", AudioOutput::discard, [] {
        std::string report;
        {
            // The oversized stack applies only inside this scope, so only the first create has to
            // fail.
            const ThreadsWithoutStackRoom noRoom;
            report = SoundEngine::create() ? "engine" : "none";
        }
        // Destroying a context whose device is already closed is an invalid-context error.
        report += alcGetError(nullptr) == ALC_NO_ERROR ? ", no error" : ", OpenAL error";
        // After the defaults are restored, a second create must succeed, showing the failed
        // attempt left the device usable.
        report += SoundEngine::create() ? ", then an engine" : ", then none";
        return report;
    });

    EXPECT_EQ(outcome.report, "none, no error, then an engine");
}

TEST(SoundEngine, PlaysAFileOnceOrLoopedAtItsOwnLevel) {
    for (const bool looped : {false, true}) {
        SCOPED_TRACE(looped);
        const ScenarioOutcome outcome =
            runSoundScenario(looped ? "looped" : "once", AudioOutput::waveFile, [looped] {
                writeFile("tone.ogg", encodeToneOgg(tone));
                std::unique_ptr<SoundEngine> engine = SoundEngine::create();
                if (!engine) {
                    return "no engine";
                }
                engine->play2D("tone.ogg", looped);
                // Waits until the tone is heard, then for checkedSeconds more of recording, so the
                // window after the tone's end is captured.
                waitUntilRecorded(waitUntilAudible() + checkedSeconds);
                return "";
            });

        EXPECT_EQ(outcome.report, "");
        ASSERT_TRUE(outcome.recording.has_value());
        const std::optional<double> onset = outcome.recording->firstAudibleSeconds();
        ASSERT_TRUE(onset.has_value());
        ASSERT_GE(outcome.recording->seconds(), *onset + checkedSeconds);
        EXPECT_NEAR(outcome.recording->peakBetween(*onset, *onset + toneSeconds), tone.amplitude, 0.05f);
        // In the window after the tone would have ended, a looped sound must still be at full
        // level and a single one must be silent.
        const float laterPeak =
            outcome.recording->peakBetween(*onset + toneOverSeconds, *onset + checkedSeconds);
        if (looped) {
            EXPECT_NEAR(laterPeak, tone.amplitude, 0.05f);
        } else {
            EXPECT_LT(laterPeak, audibleLevel);
        }
    }
}

// The track lasts well beyond the few buffers queued at its start, so it only plays on through the
// worker's refills.
TEST(SoundEngine, AShortSoundStartsWithALongTrackThatPlaysOn) {
    // A 3 s track at 0.3, long enough to need refills after its first buffers.
    const ToneRecipe track{2, 44100, 3.0, 0.3f, 330.0f};
    constexpr double checkedTrackSeconds = 1.5;
    const ScenarioOutcome outcome = runSoundScenario("short-over-long", AudioOutput::waveFile, [&track] {
        writeFile("track.ogg", encodeToneOgg(track));
        writeFile("tone.ogg", encodeToneOgg(tone));
        std::unique_ptr<SoundEngine> engine = SoundEngine::create();
        if (!engine) {
            return "no engine";
        }
        engine->play2D("track.ogg", false);
        engine->play2D("tone.ogg", false);
        waitUntilRecorded(waitUntilAudible() + checkedTrackSeconds);
        return "";
    });

    EXPECT_EQ(outcome.report, "");
    ASSERT_TRUE(outcome.recording.has_value());
    const std::optional<double> onset = outcome.recording->firstAudibleSeconds();
    ASSERT_TRUE(onset.has_value());
    ASSERT_GE(outcome.recording->seconds(), *onset + checkedTrackSeconds);
    // While both play, their levels add; the threshold of the track plus half the tone leaves room
    // for peaks that do not line up.
    EXPECT_GT(outcome.recording->peakBetween(*onset, *onset + toneOverSeconds),
              track.amplitude + 0.5f * tone.amplitude);
    // Each 0.1 s window after the tone, up to 1.5 s in, must hold the track alone at its level.
    for (double from = *onset + toneOverSeconds; from < *onset + checkedTrackSeconds; from += 0.1) {
        SCOPED_TRACE(from - *onset);
        EXPECT_NEAR(outcome.recording->peakBetween(from, from + 0.1), track.amplitude, 0.03f);
    }
}

TEST(SoundEngine, BrokenFilesPlayNothingAndLeaveTheEngineWorking) {
    const ScenarioOutcome outcome = runSoundScenario("broken-files", AudioOutput::waveFile, [] {
        const std::vector<std::string> unplayable = makeUnplayableSoundFiles(".");
        writeFile("tone.ogg", encodeToneOgg(tone));
        std::unique_ptr<SoundEngine> engine = SoundEngine::create();
        if (!engine) {
            return "no engine";
        }
        for (const std::string& name : unplayable) {
            // Every unplayable file is started looped, so any sound from one would last through
            // the checked window.
            engine->play2D(name, true);
        }
        engine->play2D("tone.ogg", false);
        waitUntilRecorded(waitUntilAudible() + checkedSeconds);
        return "";
    });

    EXPECT_EQ(outcome.report, "");
    ASSERT_TRUE(outcome.recording.has_value());
    const std::optional<double> onset = outcome.recording->firstAudibleSeconds();
    ASSERT_TRUE(onset.has_value());
    EXPECT_NEAR(outcome.recording->peakBetween(*onset, *onset + toneSeconds), tone.amplitude, 0.05f);
    // After the good tone ends the recording must be silent, so no broken file played anything.
    EXPECT_LT(outcome.recording->peakBetween(*onset + toneOverSeconds, *onset + checkedSeconds),
              audibleLevel);
}

TEST(SoundEngine, SeveralEnginesPlayTogetherEachAtItsOwnVolume) {
    const ScenarioOutcome outcome = runSoundScenario("side-by-side", AudioOutput::waveFile, [] {
        writeFile("tone.ogg", encodeToneOgg(tone));
        std::unique_ptr<SoundEngine> quieter = SoundEngine::create();
        std::unique_ptr<SoundEngine> louder = SoundEngine::create();
        if (!quieter || !louder) {
            return "missing engine";
        }
        // Only the quieter engine's volume is set; the louder one stays at its default.
        quieter->setSoundVolume(0.5f);
        louder->play2D("tone.ogg", false);
        const double louderOnset = waitUntilAudible();
        waitUntilRecorded(louderOnset + toneOverSeconds);
        // The louder engine is freed before the quieter one plays, so the two tones never overlap
        // in the recording.
        louder.reset();
        quieter->play2D("tone.ogg", false);
        // The second onset is searched for only after the first tone ends.
        waitUntilRecorded(waitUntilAudible(louderOnset + toneOverSeconds) + toneSeconds);
        return "";
    });

    EXPECT_EQ(outcome.report, "");
    ASSERT_TRUE(outcome.recording.has_value());
    const std::optional<double> louderOnset = outcome.recording->firstAudibleSeconds();
    ASSERT_TRUE(louderOnset.has_value());
    const std::optional<double> quieterOnset =
        outcome.recording->firstAudibleSeconds(*louderOnset + toneOverSeconds);
    ASSERT_TRUE(quieterOnset.has_value());
    EXPECT_NEAR(outcome.recording->peakBetween(*louderOnset, *louderOnset + toneSeconds), tone.amplitude,
                0.05f);
    EXPECT_NEAR(outcome.recording->peakBetween(*quieterOnset, *quieterOnset + toneSeconds),
                0.5f * tone.amplitude, 0.03f);
}
