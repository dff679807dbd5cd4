// The process-wide pause as a player hears it: recorded from the shared output device while engines
// play, some of them let go by their owners.
#include "audio/SoundEngine.h"

#include "audio_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Its level tells how far into it playback is.
const ToneRecipe rampTone{2, 44100, 2.0, 0.2f, 440.0f, 4096, 0.8f};
const ToneRecipe clickTone{2, 44100, toneSeconds, 0.8f, 880.0f};

}  // namespace

// Paused for longer than a sound's queue lasts, the track goes on where it stopped and plays out whole.
TEST(SoundPause, HoldsAStreamWhereItIsAndGoesOnFromThere) {
    for (const bool letGo : {false, true}) {
        SCOPED_TRACE(letGo ? "engine let go by its owner" : "engine held");
        const ScenarioOutcome outcome =
            runSoundScenario(letGo ? "let-go" : "held", AudioOutput::waveFile, [letGo] {
                writeFile("track.ogg", encodeToneOgg(rampTone));
                // Keeps the device open, and so the recording going, after the track.
                std::unique_ptr<SoundEngine> keeper = SoundEngine::create();
                std::shared_ptr<SoundEngine> player = SoundEngine::createShared();
                if (!keeper || !player) {
                    return "missing engine";
                }
                player->play2D("track.ogg", false, SoundKind::Music);
                if (letGo) {
                    player.reset();
                }
                const double onset = waitUntilAudible();
                waitUntilRecorded(onset + 0.5);
                pauseAllSounds();
                const double pausedAt = recordedSeconds();
                waitUntilRecorded(pausedAt + 1.0);
                resumeAllSounds();
                waitUntilRecorded(waitUntilAudible(pausedAt + 0.5) + rampTone.seconds);
                return "";
            });

        EXPECT_EQ(outcome.report, "");
        ASSERT_TRUE(outcome.recording.has_value());
        const WavRecording& recording = *outcome.recording;
        const std::optional<double> onset = recording.firstAudibleSeconds();
        ASSERT_TRUE(onset.has_value());
        const std::optional<double> pauseStart = recording.firstSilenceSeconds(*onset);
        ASSERT_TRUE(pauseStart.has_value());
        const std::optional<double> resumeOnset = recording.firstAudibleSeconds(*pauseStart);
        ASSERT_TRUE(resumeOnset.has_value());
        const std::optional<double> end = recording.firstSilenceSeconds(*resumeOnset);
        ASSERT_TRUE(end.has_value());
        EXPECT_GT(*resumeOnset - *pauseStart, 0.5);
        // The level where it stopped is the level where it went on.
        EXPECT_NEAR(recording.peakBetween(*pauseStart - 0.03, *pauseStart - 0.01),
                    recording.peakBetween(*resumeOnset + 0.01, *resumeOnset + 0.03), 0.03f);
        // Nothing skipped or played twice: a buffer of the queue lasts 0.19 s.
        EXPECT_NEAR((*pauseStart - *onset) + (*end - *resumeOnset), rampTone.seconds, 0.03);
        EXPECT_NEAR(recording.peakBetween(*end - 0.03, *end), *rampTone.endAmplitude, 0.05f);
        EXPECT_FALSE(recording.firstAudibleSeconds(*end).has_value());
    }
}

TEST(SoundPause, ASoundStartedWhilePausedIsFirstHeardOnResuming) {
    // Each makes and plays a sound while paused on some engine; returns the engine to keep, if any.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<SoundEngine>(SoundEngine& madeBeforePause)> playWhilePaused;
    };
    const Case cases[] = {
        {"engine made before the pause",
         [](SoundEngine& madeBeforePause) {
             madeBeforePause.play2D("click.ogg", false);
             return std::shared_ptr<SoundEngine>();
         }},
        {"engine made while paused",
         [](SoundEngine&) {
             std::shared_ptr<SoundEngine> engine = SoundEngine::create();
             if (engine) {
                 engine->play2D("click.ogg", false);
             }
             return engine;
         }},
        {"engine let go while paused",
         [](SoundEngine&) {
             if (const std::shared_ptr<SoundEngine> engine = SoundEngine::createShared()) {
                 engine->play2D("click.ogg", false);
             }
             return std::shared_ptr<SoundEngine>();
         }},
    };
    constexpr double pausedSeconds = 0.5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScenarioOutcome outcome = runSoundScenario(c.name, AudioOutput::waveFile, [&c] {
            writeFile("click.ogg", encodeToneOgg(clickTone));
            std::unique_ptr<SoundEngine> madeBeforePause = SoundEngine::create();
            if (!madeBeforePause) {
                return "no engine";
            }
            pauseAllSounds();
            const std::shared_ptr<SoundEngine> kept = c.playWhilePaused(*madeBeforePause);
            waitUntilRecorded(pausedSeconds);
            resumeAllSounds();
            waitUntilRecorded(waitUntilAudible() + checkedSeconds);
            return "";
        });

        EXPECT_EQ(outcome.report, "");
        ASSERT_TRUE(outcome.recording.has_value());
        const std::optional<double> onset = outcome.recording->firstAudibleSeconds();
        ASSERT_TRUE(onset.has_value());
        EXPECT_GE(*onset, pausedSeconds);
        EXPECT_NEAR(outcome.recording->peakBetween(*onset, *onset + toneSeconds), clickTone.amplitude, 0.05f);
        EXPECT_LT(outcome.recording->peakBetween(*onset + toneOverSeconds, *onset + checkedSeconds),
                  audibleLevel);
    }
}
