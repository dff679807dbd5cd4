// The picture behind the pause menu, drawn again after a wider field of view or a resize, shows
// what the camera sees now: pixel for pixel the same as that paused picture drawn with every mesh
// whole, menu and all.
#include "GameTestWindow.h"
#include "shown_picture.h"

#include "app/game/Game.h"
#include "app/menu/Menu.h"
#include "app/window/Window.h"
#include "camera/CameraList.h"
#include "core/FrameState.h"
#include "core/Settings.h"
#include "level/Level.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

namespace {

constexpr double frameSeconds = 1.0 / 60.0;

size_t differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    size_t count = 0;
    for (size_t pixel = 0; pixel + 2 < a.size() && pixel + 2 < b.size(); pixel += 3) {
        count +=
            (a[pixel] != b[pixel] || a[pixel + 1] != b[pixel + 1] || a[pixel + 2] != b[pixel + 2]) ? 1 : 0;
    }
    return count;
}

size_t litPixels(const std::vector<unsigned char>& picture) {
    size_t count = 0;
    for (size_t pixel = 0; pixel + 2 < picture.size(); pixel += 3) {
        count += (picture[pixel] != 0 || picture[pixel + 1] != 0 || picture[pixel + 2] != 0) ? 1 : 0;
    }
    return count;
}

// What the menu does when the field of view changes: the cameras take the setting and the picture
// behind the menu is drawn again.
void answerAFieldOfViewChange(Game& paused) {
    paused.answerMenu({MenuRequest::None, {SettingId::FieldOfView}});
}

// What changes while the game is paused.
struct PausedChange {
    const char* name;
    float fieldOfViewDegrees;
    int windowWidth;
    int windowHeight;
};

class PausedPictureTest : public ::testing::Test {
protected:
    void TearDown() override {
        endQuietGame(game);
        EXPECT_TRUE(resizeTestWindow(800, 600));
        resetFrameState();
        settings = Settings{};
    }

    // Paused on the seam of the windowed corridor, the flashlight on, looking back towards the start,
    // after frames of play that culled for the narrower view.
    void pauseInTheCorridor() {
        game = startQuietGame();
        game->running = true;
        currentCamera = 1;  // the free camera: no body, so the pose stays exactly as set
        Camera& camera = currentCameraRef();
        camera.position = {0.0f, -7.55f, 20.0f};
        camera.yaw = 0.0f;
        camera.pitch = 0.0f;
        game->toggleFlashlight();
        frames(3);
        sendInput(*game, keyEvent(GLFW_KEY_P, GLFW_PRESS));
        ASSERT_EQ(game->flow, FlowState::Paused);
        frames(1);
        // The animated display steps on by the frame time each time it is drawn.
        frameState.deltaT = 0.0;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(game->runFrame(frameSeconds));
        }
    }

    std::vector<unsigned char> shown() const {
        const FramebufferSize size = game->window->framebufferSize();
        return shownPicture(game->window->handle, size.width, size.height);
    }

    std::unique_ptr<Game> game;
};

TEST_F(PausedPictureTest, ThePictureDrawnAgainWhilePausedIsCulledForTheViewItShows) {
    const PausedChange changes[] = {
        {"a wider field of view", 100.0f, 800, 600},
        {"a wider window", 50.0f, 1000, 500},
    };
    bool first = true;
    for (const PausedChange& change : changes) {
        if (!first) {
            TearDown();
        }
        first = false;
        ASSERT_NO_FATAL_FAILURE(pauseInTheCorridor()) << change.name;
        if (settings.fieldOfViewDegrees != change.fieldOfViewDegrees) {
            settings.fieldOfViewDegrees = change.fieldOfViewDegrees;
            answerAFieldOfViewChange(*game);
        }
        ASSERT_TRUE(resizeTestWindow(change.windowWidth, change.windowHeight)) << change.name;
        frames(1);
        ASSERT_EQ(game->flow, FlowState::Paused) << change.name;
        const std::vector<unsigned char> culled = shown();

        // The level's own per-frame update with culling off: every mesh whole through the new view,
        // whatever the paused redraw works out.
        frameState.frustumCulling = false;
        game->level->update(0.0);
        answerAFieldOfViewChange(*game);
        frames(1);
        const std::vector<unsigned char> whole = shown();
        frameState.frustumCulling = true;

        ASSERT_EQ(culled.size(), whole.size()) << change.name;
        ASSERT_GT(litPixels(whole), whole.size() / 3 / 2) << change.name;
        EXPECT_EQ(differingPixels(culled, whole), 0u) << change.name;
    }
}

}  // namespace
