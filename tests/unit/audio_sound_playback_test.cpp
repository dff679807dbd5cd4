/*
 * Checks the game's sound entry points, startSound, playFlashlightClick and playObjectSound,
 * against what the output device actually receives. Each game sound is written as a tone with its
 * own amplitude, so a peak in the recording tells which sound played and at what volume. Every
 * case sets the global settings and runs in a child process through runSoundScenario. The parent
 * then gets three things back: the child's console output, the report string the scenario returns,
 * and the wave recording. The last test reads SoundCaptions while its sound plays, tying a
 * caption's lifetime to what is heard.
 */
#include "audio/SoundPlayback.h"

#include "app/overlay/SoundCaptions.h"
#include "audio_test_support.h"
#include "camera/Camera.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

// Distinct levels tell the sounds apart in a recording.
const ToneRecipe ambientTone{2, 44100, toneSeconds, 0.4f, 330.0f};
const ToneRecipe doorTone{2, 44100, toneSeconds, 0.9f, 550.0f};
const ToneRecipe clickTone{2, 44100, toneSeconds, 0.5f, 880.0f};
// The volume these tests expect from startSound's engine. The door at 0.9 is heard at 0.36 and the
// ambient track at 0.4 at 0.16. The click and object engines are expected at the tones' own
// levels.
constexpr float gameVolume = 0.4f;

// The game's sound files in the scenario's working directory.
void writeGameSounds() {
    // Relative to the working directory, which the scenario child has changed to its own case
    // directory, so each case gets its own copies.
    std::filesystem::create_directory("sounds");
    writeFile("sounds/ambient_real.ogg", encodeToneOgg(ambientTone));
    writeFile("sounds/door_open_close.ogg", encodeToneOgg(doorTone));
    writeFile("sounds/flashlight_on_off.ogg", encodeToneOgg(clickTone));
}

// Turns whether the call left an engine into the report string that the parent compares.
std::string engineState(bool present) { return present ? "engine" : "none"; }

}  // namespace

TEST(SoundPlayback, StartSoundPlaysTheAmbientTrackAndTheDoorAsTheSettingsAllow) {
    struct Case {
        bool music;
        bool soundfx;
    };
    // Both settings off is left to the test that expects no engine at all.
    for (const Case& setting : {Case{true, true}, Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(testing::Message() << "music " << setting.music << " soundfx " << setting.soundfx);
        // The case name is built from the two flags as digits, for example "10" for music on and
        // effects off.
        const ScenarioOutcome outcome =
            runSoundScenario(std::to_string(setting.music) + std::to_string(setting.soundfx),
                             AudioOutput::waveFile, [setting] {
                                 writeGameSounds();
                                 settings.music = setting.music;
                                 settings.soundfx = setting.soundfx;
                                 std::unique_ptr<SoundEngine> soundEngine;
                                 startSound(soundEngine);
                                 // Records until the checked span after the first sound is on
                                 // disk, so the parent's reads below have data to look at.
                                 waitUntilRecorded(waitUntilAudible() + checkedSeconds);
                                 return engineState(soundEngine != nullptr);
                             });

        EXPECT_EQ(outcome.console, "");
        EXPECT_EQ(outcome.report, "engine");
        ASSERT_TRUE(outcome.recording.has_value());
        const std::optional<double> onset = outcome.recording->firstAudibleSeconds();
        ASSERT_TRUE(onset.has_value());
        // Guards the later peak check: a recording cut short would make it read an empty range,
        // which peakBetween reports as zero.
        ASSERT_GE(outcome.recording->seconds(), *onset + checkedSeconds);
        const float startPeak = outcome.recording->peakBetween(*onset, *onset + toneSeconds);
        const float laterPeak =
            outcome.recording->peakBetween(*onset + toneOverSeconds, *onset + checkedSeconds);
        // The door starts with the ambient track mixed under it, so only a lower bound is checked:
        // 0.8 × 0.9 × 0.4 = 0.288.
        if (setting.soundfx) {
            EXPECT_GT(startPeak, 0.8f * doorTone.amplitude * gameVolume);
        } else {
            // Without effects the onset is the ambient track alone, at 0.4 × 0.4 = 0.16.
            EXPECT_NEAR(startPeak, ambientTone.amplitude * gameVolume, 0.03f);
        }
        // After the door's tone has ended, only the ambient track can still be heard, and only
        // when music is on.
        if (setting.music) {
            EXPECT_NEAR(laterPeak, ambientTone.amplitude * gameVolume, 0.03f);
        } else {
            EXPECT_LT(laterPeak, audibleLevel);
        }
    }
}

TEST(SoundPlayback, TheAmbientTrackPlaysAsMusicAndTheDoorAsAnEffect) {
    struct Case {
        const char* name;
        SoundLevels levels;
        float startPeak;  // the door's onset
        float laterPeak;  // after the door's sound
    };
    // With the second level at zero, the onset is the door at 0.36 and nothing follows, so that
    // level governs the ambient track. With the third level at zero, the ambient track at 0.16 is
    // the first and the later sound.
    const Case cases[] = {
        {"music-silenced", {1.0f, 0.0f, 1.0f}, doorTone.amplitude * gameVolume, 0.0f},
        {"effects-silenced",
         {1.0f, 1.0f, 0.0f},
         ambientTone.amplitude * gameVolume,
         ambientTone.amplitude * gameVolume},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScenarioOutcome outcome = runSoundScenario(c.name, AudioOutput::waveFile, [&c] {
            writeGameSounds();
            settings.music = true;
            settings.soundfx = true;
            // Set inside the child before any engine is made; being per process, the levels cannot
            // leak into the next case.
            setSoundLevels(c.levels);
            std::unique_ptr<SoundEngine> soundEngine;
            startSound(soundEngine);
            waitUntilRecorded(waitUntilAudible() + checkedSeconds);
            return engineState(soundEngine != nullptr);
        });

        EXPECT_EQ(outcome.report, "engine");
        ASSERT_TRUE(outcome.recording.has_value());
        const std::optional<double> onset = outcome.recording->firstAudibleSeconds();
        ASSERT_TRUE(onset.has_value());
        EXPECT_NEAR(outcome.recording->peakBetween(*onset, *onset + toneSeconds), c.startPeak, 0.03f);
        EXPECT_NEAR(outcome.recording->peakBetween(*onset + toneOverSeconds, *onset + checkedSeconds),
                    c.laterPeak, 0.03f);
    }
}

TEST(SoundPlayback, StartSoundLeavesTheEngineOutWhenSilentOrUnavailable) {
    struct Case {
        const char* name;
        AudioOutput output;
        bool music;
        bool soundfx;
        const char* console;
    };
    // With both settings off nothing is printed and no device is opened. With one setting on but
    // no usable backend, startSound prints the message and leaves the pointer empty.
    const Case cases[] = {
        {"both-off", AudioOutput::waveFile, false, false, ""},
        {"no-device-music", AudioOutput::none, true, false, "Couldn't open Soundengine!\n"},
        {"no-device-soundfx", AudioOutput::none, false, true, "Couldn't open Soundengine!\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScenarioOutcome outcome = runSoundScenario(c.name, c.output, [&c] {
            writeGameSounds();
            settings.music = c.music;
            settings.soundfx = c.soundfx;
            std::unique_ptr<SoundEngine> soundEngine;
            startSound(soundEngine);
            return engineState(soundEngine != nullptr);
        });

        EXPECT_EQ(outcome.console, c.console);
        EXPECT_EQ(outcome.report, "none");
        // No device was ever opened, so nothing was recorded.
        EXPECT_FALSE(outcome.recording.has_value());
    }
}

TEST(SoundPlayback, FlashlightClickCreatesTheEngineAndClicksOnlyWithSoundEffects) {
    // Even with effects off the first call makes an engine, and the second call must keep that
    // same engine, so the report is "same engine" either way.
    for (const bool soundfx : {true, false}) {
        SCOPED_TRACE(soundfx);
        const ScenarioOutcome outcome =
            runSoundScenario(soundfx ? "soundfx" : "quiet", AudioOutput::waveFile, [soundfx] {
                writeGameSounds();
                settings.music = false;
                settings.soundfx = soundfx;
                std::unique_ptr<SoundEngine> soundEngine;
                playFlashlightClick(soundEngine);
                if (!soundEngine) {
                    return std::string("none");
                }
                if (soundfx) {
                    waitUntilRecorded(waitUntilAudible() + checkedSeconds);
                } else {
                    // Nothing becomes audible here, so the wait is on recorded length; waiting for
                    // an onset would only run into the time limit.
                    waitUntilRecorded(checkedSeconds);
                }
                // Pointer identity shows whether the second click reused the engine or replaced
                // it.
                const SoundEngine* firstEngine = soundEngine.get();
                playFlashlightClick(soundEngine);
                return soundEngine.get() == firstEngine ? std::string("same engine")
                                                        : std::string("new engine");
            });

        EXPECT_EQ(outcome.console, "");
        EXPECT_EQ(outcome.report, "same engine");
        ASSERT_TRUE(outcome.recording.has_value());
        const std::optional<double> onset = outcome.recording->firstAudibleSeconds();
        if (soundfx) {
            ASSERT_TRUE(onset.has_value());
            // The game's volume is not applied to a fresh engine.
            EXPECT_NEAR(outcome.recording->peakBetween(*onset, *onset + toneSeconds), clickTone.amplitude,
                        0.05f);
        } else {
            EXPECT_FALSE(onset.has_value());
            // The device stayed open for the whole checked span, so a missing onset means silence
            // and not a short recording.
            EXPECT_GE(outcome.recording->seconds(), checkedSeconds);
        }
    }
}

// Unlike startSound, the click prints no message when the device cannot be opened.
TEST(SoundPlayback, FlashlightClickWithoutOutputDeviceStaysQuiet) {
    const ScenarioOutcome outcome = runSoundScenario("no-device", AudioOutput::none, [] {
        writeGameSounds();
        settings.soundfx = true;
        std::unique_ptr<SoundEngine> soundEngine;
        playFlashlightClick(soundEngine);
        return engineState(soundEngine != nullptr);
    });

    EXPECT_EQ(outcome.console, "");
    EXPECT_EQ(outcome.report, "none");
}

TEST(SoundPlayback, ObjectSoundAnnouncesItselfAndCreatesTheObjectsEngineWhenNeeded) {
    struct Case {
        const char* name;
        AudioOutput output;
        bool soundfx;
        const char* soundName;
        const char* console;
        const char* engine;
    };
    // playObjectSound prints "play" plus the name whenever effects are on, even for an empty name
    // or with no device. It leaves an engine only when it has both a name and a device. The
    // discard output opens a null device that records nothing.
    const Case cases[] = {
        {"soundfx-off", AudioOutput::discard, false, "door_open_close", "", "none"},
        {"no-sound-name", AudioOutput::discard, true, "", "play\n", "none"},
        {"door", AudioOutput::discard, true, "door_open_close", "playdoor_open_close\n", "engine"},
        {"no-device", AudioOutput::none, true, "door_open_close", "playdoor_open_close\n", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScenarioOutcome outcome = runSoundScenario(c.name, c.output, [&c] {
            writeGameSounds();
            settings.soundfx = c.soundfx;
            std::shared_ptr<SoundEngine> soundEngine;
            playObjectSound(c.soundName, soundEngine);
            return engineState(soundEngine != nullptr);
        });

        EXPECT_EQ(outcome.console, c.console);
        EXPECT_EQ(outcome.report, c.engine);
    }
}

TEST(SoundPlayback, ObjectSoundPlaysEachUseOnTheEngineOfItsFirstUse) {
    const ScenarioOutcome outcome = runSoundScenario("door-twice", AudioOutput::waveFile, [] {
        writeGameSounds();
        settings.soundfx = true;
        std::shared_ptr<SoundEngine> soundEngine;
        playObjectSound("door_open_close", soundEngine);
        const double firstOnset = waitUntilAudible();
        // Waits past the first tone so that the second search cannot land on the first tone's
        // tail.
        waitUntilRecorded(firstOnset + toneOverSeconds);
        const std::shared_ptr<SoundEngine> engineOfFirstUse = soundEngine;
        playObjectSound("door_open_close", soundEngine);
        // Searching from the end of the first tone finds the onset of the second use.
        waitUntilRecorded(waitUntilAudible(firstOnset + toneOverSeconds) + toneSeconds);
        return std::string(soundEngine == engineOfFirstUse ? "same engine" : "new engine");
    });

    EXPECT_EQ(outcome.console, "playdoor_open_close\nplaydoor_open_close\n");
    EXPECT_EQ(outcome.report, "same engine");
    ASSERT_TRUE(outcome.recording.has_value());
    const std::optional<double> firstOnset = outcome.recording->firstAudibleSeconds();
    ASSERT_TRUE(firstOnset.has_value());
    const std::optional<double> secondOnset =
        outcome.recording->firstAudibleSeconds(*firstOnset + toneOverSeconds);
    ASSERT_TRUE(secondOnset.has_value());
    EXPECT_GE(*secondOnset, *firstOnset + toneOverSeconds);
    for (const double onset : {*firstOnset, *secondOnset}) {
        // Both uses are heard at the door tone's own 0.9, with no game volume applied on the
        // object's engine.
        EXPECT_NEAR(outcome.recording->peakBetween(onset, onset + toneSeconds), doorTone.amplitude, 0.09f);
    }
}

// Captions as the game shows them, of its own sounds played for real: there when the recording has the
// sound, still there part way through it, and gone once the recording has gone quiet after it.
TEST(SoundPlayback, TheCaptionOfAGameSoundShowsWhileItIsHeardAndGoesAfter) {
    // Longer than the short tones, so captions can be read while it plays: 0.75 × 0.6 s = 0.45 s
    // after onset is still inside it.
    const ToneRecipe longTone{2, 44100, 0.6, 0.8f, 550.0f};
    // Holds both kinds of pointer the functions take: startSound and the click fill the
    // unique_ptr, playObjectSound the shared one.
    struct Engines {
        std::unique_ptr<SoundEngine> game;
        std::shared_ptr<SoundEngine> object;
    };
    struct Case {
        const char* name;
        const char* soundName;
        std::function<SoundHandle(Engines&)> start;
    };
    // Each start function returns the handle of the sound it began, and the caption follows that
    // handle.
    const Case cases[] = {
        {"start-up door", doorSoundName, [](Engines& engines) { return startSound(engines.game); }},
        {"flashlight", flashlightSoundName,
         [](Engines& engines) { return playFlashlightClick(engines.game); }},
        {"used door", doorSoundName,
         [](Engines& engines) { return playObjectSound(doorSoundName, engines.object); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScenarioOutcome outcome = runSoundScenario(c.name, AudioOutput::waveFile, [&c, &longTone] {
            std::filesystem::create_directory("sounds");
            // Written under the sound's own game name, so the function under test plays the long
            // tone.
            writeFile(std::string("sounds/") + c.soundName + ".ogg", encodeToneOgg(longTone));
            // Music off keeps the ambient track out of the recording, so the only sound heard is
            // the captioned one.
            settings.music = false;
            settings.soundfx = true;
            // Keeps the recording going after the sound.
            const std::unique_ptr<SoundEngine> keeper = SoundEngine::create();
            Engines engines;
            SoundCaptions captions;
            Camera listener;
            // The caption is tied to the handle the start call returns.
            captions.add({captionForSound(c.soundName), nullptr, std::nullopt, c.start(engines)});
            // The first read comes before anything is audible, the next at the onset and the third
            // three quarters of the way in; each must still show the caption.
            std::string report = captions.lines(listener) + "|";
            const double onset = waitUntilAudible();
            report += captions.lines(listener) + "|";
            waitUntilRecorded(onset + 0.75 * longTone.seconds);
            report += captions.lines(listener) + "|";
            waitUntilRecorded(onset + longTone.seconds + checkedSeconds);
            // The engine lets go at its next refill; a few seconds at most keep a fault from hanging.
            for (int wait = 0; wait < 300 && !captions.lines(listener).empty(); ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            // The final read, made after the sound has ended, must be empty for the expected
            // report to match.
            return report + captions.lines(listener);
        });

        const std::string caption = captionForSound(c.soundName);
        EXPECT_EQ(outcome.report, caption + "|" + caption + "|" + caption + "|");
        ASSERT_TRUE(outcome.recording.has_value());
        const std::optional<double> onset = outcome.recording->firstAudibleSeconds();
        ASSERT_TRUE(onset.has_value());
        // The captions were read while the sound played and after it had ended.
        const std::optional<double> end = outcome.recording->firstSilenceSeconds(*onset);
        ASSERT_TRUE(end.has_value());
        // The sound lasts the tone's 0.6 s within 0.05 s, which places the onset and 0.45 s reads
        // inside it.
        EXPECT_NEAR(*end - *onset, longTone.seconds, 0.05);
    }
}
