// The process-wide sound levels as a player hears them: recorded from the shared output device while
// engines play, some of them let go by their owners.
#include "audio/SoundEngine.h"

#include "audio_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Two tones heard together, told apart in the recording by their root mean square. Together they stay
// below full scale, where OpenAL Soft's output limiter would turn them down.
const ToneRecipe musicTone{2, 44100, 1.0, 0.6f, 330.0f};
const ToneRecipe effectTone{2, 44100, 1.0, 0.5f, 550.0f};
const ToneRecipe clickTone{2, 44100, toneSeconds, 0.8f, 880.0f};

float rmsOfTwoTones(float firstAmplitude, float secondAmplitude) {
    return std::sqrt((firstAmplitude * firstAmplitude + secondAmplitude * secondAmplitude) / 2.0f);
}

}  // namespace

TEST(SoundLevels, AreHeardAtOnceOnEveryEngineAndTakenByLaterOnes) {
    const SoundLevels levels{0.5f, 0.5f, 0.25f};
    constexpr float gameVolume = 0.5f;
    const ScenarioOutcome outcome = runSoundScenario("levels", AudioOutput::waveFile, [&levels] {
        writeFile("music.ogg", encodeToneOgg(musicTone));
        writeFile("effect.ogg", encodeToneOgg(effectTone));
        writeFile("click.ogg", encodeToneOgg(clickTone));
        std::unique_ptr<SoundEngine> game = SoundEngine::create();
        std::shared_ptr<SoundEngine> door = SoundEngine::createShared();
        if (!game || !door) {
            return "missing engine";
        }
        game->setSoundVolume(gameVolume);
        game->play2D("music.ogg", true, SoundKind::Music);
        door->play2D("effect.ogg", false);
        // Its owner lets go: the door's engine plays on.
        door.reset();
        const double onset = waitUntilAudible();
        waitUntilRecorded(onset + 0.3);
        setSoundLevels(levels);
        waitUntilRecorded(onset + 0.9);
        std::unique_ptr<SoundEngine> later = SoundEngine::create();
        if (!later) {
            return "no later engine";
        }
        game.reset();
        // The door's sound is over by then.
        waitUntilRecorded(onset + effectTone.seconds + 0.2);
        const double clickFrom = recordedSeconds();
        later->play2D("click.ogg", false);
        waitUntilRecorded(waitUntilAudible(clickFrom) + toneOverSeconds);
        return "";
    });

    EXPECT_EQ(outcome.report, "");
    ASSERT_TRUE(outcome.recording.has_value());
    const std::optional<double> onset = outcome.recording->firstAudibleSeconds();
    ASSERT_TRUE(onset.has_value());
    EXPECT_NEAR(outcome.recording->rmsBetween(*onset + 0.1, *onset + 0.28),
                rmsOfTwoTones(musicTone.amplitude * gameVolume, effectTone.amplitude), 0.02f);
    EXPECT_NEAR(outcome.recording->rmsBetween(*onset + 0.6, *onset + 0.85),
                rmsOfTwoTones(musicTone.amplitude * gameVolume * levels.master * levels.music,
                              effectTone.amplitude * levels.master * levels.effects),
                0.01f);
    // The music stops with its engine, the door's sound at its end, then the click plays.
    const std::optional<double> quiet = outcome.recording->firstSilenceSeconds(*onset + 0.9);
    ASSERT_TRUE(quiet.has_value());
    const std::optional<double> clickOnset = outcome.recording->firstAudibleSeconds(*quiet);
    ASSERT_TRUE(clickOnset.has_value());
    EXPECT_NEAR(outcome.recording->peakBetween(*clickOnset, *clickOnset + toneSeconds),
                clickTone.amplitude * levels.master * levels.effects, 0.02f);
}
