// A level change frees the scene tree, and with it the doors that hold their sound engines.
#include "audio/SoundPlayback.h"
#include "audio_test_support.h"
#include "core/Settings.h"
#include "render/Mesh.h"
#include "scene/SceneObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

TEST(LevelChangeSound, ADoorsSoundPlaysToItsEndAfterTheSceneIsFreedAndThenItsEngineGoes) {
    const ToneRecipe doorTone{2, 44100, 0.6, 0.5f, 550.0f};
    const ScenarioOutcome outcome = runSoundScenario("door", AudioOutput::waveFile, [&doorTone] {
        std::filesystem::create_directory("sounds");
        writeFile("sounds/door_open_close.ogg", encodeToneOgg(doorTone));
        settings.soundfx = true;
        const glm::mat4 identity(1.0f);
        BasicMesh doorMesh("door", nullptr, nullptr, nullptr);
        auto scene = std::make_unique<SceneObject>(identity, 1);
        auto* door = new MeshSceneObject(identity, &doorMesh, nullptr, 2);
        door->soundName = "door_open_close";
        scene->addChild(door);

        playObjectSound(door->soundName, door->soundEngine);
        waitUntilAudible();
        scene.reset();
        // The last engine to go stops the output device.
        return std::string(waitUntilRecordingCloses() ? "output closed" : "output still open");
    });

    EXPECT_EQ(outcome.console, "playdoor_open_close\n");
    EXPECT_EQ(outcome.report, "output closed");
    ASSERT_TRUE(outcome.recording.has_value());
    const std::optional<double> onset = outcome.recording->firstAudibleSeconds();
    ASSERT_TRUE(onset.has_value());
    ASSERT_GE(outcome.recording->seconds(), *onset + doorTone.seconds);
    EXPECT_NEAR(outcome.recording->peakBetween(*onset, *onset + doorTone.seconds), doorTone.amplitude, 0.05f);
    EXPECT_NEAR(
        outcome.recording->peakBetween(*onset + doorTone.seconds - 0.1, *onset + doorTone.seconds - 0.02),
        doorTone.amplitude, 0.05f);
}
