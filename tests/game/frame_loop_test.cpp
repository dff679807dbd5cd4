// The main loop's frame rules on a real game: the first two frames stand still, Escape ends the game
// with "Game Over" at the top of the next frame, closing the window ends it without that line, and
// finishing or running out of air shows an end card for three seconds (or until a key) first. A quit
// or a death outweighs a next-level request in the same frame.
#include "GameTestWindow.h"

#include "app/game/Game.h"
#include "app/window/Window.h"
#include "core/FrameState.h"
#include "core/PlayerState.h"
#include "core/Settings.h"
#include "level/Level.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr double frameSeconds = 1.0 / 60.0;

class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = startQuietGame();
        game->running = true;
    }

    void TearDown() override {
        glfwSetWindowShouldClose(gameTestWindow().handle, GLFW_FALSE);
        endQuietGame(game);
    }

    // Runs one frame and returns whether the loop goes on, with what it printed.
    bool frame(std::string& printed) {
        testing::internal::CaptureStdout();
        const bool goesOn = game->runFrame(frameSeconds);
        printed = testing::internal::GetCapturedStdout();
        return goesOn;
    }

    // Frames until the loop stops, at most `limit`; `printed` gathers what they printed.
    int framesUntilTheLoopStops(int limit, std::string& printed) {
        std::string framePrinted;
        for (int frames = 1; frames <= limit; ++frames) {
            const bool goesOn = frame(framePrinted);
            printed += framePrinted;
            if (!goesOn) {
                return frames;
            }
        }
        return limit + 1;
    }

    std::unique_ptr<Game> game;
};

TEST_F(FrameLoopTest, FirstTwoFramesKeepTheFrameTimeAtZero) {
    std::string printed;
    for (int pass = 1; pass <= 2; ++pass) {
        ASSERT_TRUE(frame(printed));
        EXPECT_EQ(frameState.deltaT, 0.0) << "pass " << pass;
    }
    ASSERT_TRUE(frame(printed));
    EXPECT_DOUBLE_EQ(frameState.deltaT, frameSeconds);
}

TEST_F(FrameLoopTest, EscapeEndsWithGameOverAtTheNextFrame) {
    std::string printed;
    ASSERT_TRUE(frame(printed));
    sendInput(*game, keyEvent(GLFW_KEY_ESCAPE, GLFW_RELEASE));
    EXPECT_FALSE(frame(printed));
    EXPECT_EQ(printed, "Game Over\n");
}

TEST_F(FrameLoopTest, EscapeThenEnterInOnePollQuitsInTheFirstLevel) {
    std::string printed;
    ASSERT_TRUE(frame(printed));
    sendInput(*game, keyEvent(GLFW_KEY_ESCAPE, GLFW_PRESS));
    testing::internal::CaptureStdout();
    sendInput(*game, keyEvent(GLFW_KEY_ENTER, GLFW_PRESS));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(frame(printed));
    EXPECT_EQ(printed, "Game Over\n");
    EXPECT_EQ(game->level->currentLevel, 1);
}

TEST_F(FrameLoopTest, RunningOutOfAirOnTheExitTriggerEndsTheGame) {
    std::string printed;
    ASSERT_TRUE(frame(printed));
    settings.debugMode = false;
    game->player->air = 0.0;
    // The trigger's request is carried out after the frame's poll, when the player is already dead.
    frameState.nextLevelRequested = true;
    ASSERT_TRUE(frame(printed));
    EXPECT_EQ(printed, "");
    EXPECT_EQ(game->flow, FlowState::EndCard);
    EXPECT_EQ(game->level->currentLevel, 1);
    EXPECT_FALSE(frameState.nextLevelRequested);
}

TEST_F(FrameLoopTest, ClosingTheWindowEndsWithoutGameOver) {
    std::string printed;
    ASSERT_TRUE(frame(printed));
    glfwSetWindowShouldClose(gameTestWindow().handle, GLFW_TRUE);
    EXPECT_FALSE(frame(printed));
    EXPECT_EQ(printed, "");
    EXPECT_EQ(game->flow, FlowState::Playing);
}

struct EndingCase {
    const char* name;
    bool runOutOfAir;   // otherwise finish the last level
    int keyDuringCard;  // 0: none
    int cardFrames;     // frames that show the card before the one that prints "Game Over"
};

TEST_F(FrameLoopTest, AnEndCardHoldsGameOverForThreeSecondsOrUntilAKey) {
    const EndingCase cases[] = {
        {"finished", false, 0, 180},
        {"out of air", true, 0, 180},
        {"finished, then a key", false, GLFW_KEY_F1, 1},
        {"out of air, then Escape", true, GLFW_KEY_ESCAPE, 1},
    };
    bool first = true;
    for (const EndingCase& c : cases) {
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        std::string printed;
        ASSERT_TRUE(frame(printed));
        settings.debugMode = false;
        if (c.runOutOfAir) {
            game->player->air = 0.0;
            ASSERT_TRUE(frame(printed));
        } else {
            testing::internal::CaptureStdout();
            game->nextLevel();
            game->nextLevel();
            testing::internal::GetCapturedStdout();
        }
        ASSERT_EQ(game->flow, FlowState::EndCard) << c.name;
        ASSERT_TRUE(game->endCard.showing()) << c.name;
        printed.clear();
        ASSERT_TRUE(frame(printed)) << c.name;
        if (c.keyDuringCard != 0) {
            sendInput(*game, keyEvent(c.keyDuringCard, GLFW_PRESS));
        }
        // One 1/60 s frame more or less is rounding in the countdown.
        const int frames = framesUntilTheLoopStops(200, printed);
        EXPECT_NEAR(frames, c.cardFrames, c.keyDuringCard != 0 ? 0 : 1) << c.name;
        // Nothing but "Game Over": a key during the card only ended it, F1 announced nothing.
        EXPECT_EQ(printed, "Game Over\n") << c.name;
    }
}

}  // namespace
