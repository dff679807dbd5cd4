// The Outer Ring's three levels played one after another in one process, each from its shipped
// file as a level played alone, by its route's keys at a fixed frame time of 1/60 s: each reaches
// its exit within its route, and the gauntlet leaves less than a third of the air.
#include "GameTestWindow.h"

#include "outer_routes.h"

#include "app/game/Game.h"
#include "core/PlayerState.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

constexpr double frameSeconds = 1.0 / 60.0;
// After the route's last key the player walks on into the exit's trigger: a few seconds at most.
constexpr int32_t framesAfterLastKey = 4 * 60;

struct LevelEnd {
    bool finished = false;  // the level's own end card came up
    int32_t frame = -1;     // the frame it came up on
    double air = 0.0;       // left at the exit
};

LevelEnd playRoute(const OuterLevelRoute& route) {
    std::unique_ptr<Game> game = startQuietGame(std::string("levels/outer/") + route.file);
    // The quiet start plays in debug mode, where running out of air costs nothing.
    settings.debugMode = false;
    game->mainLoop();
    game->running = true;
    LevelEnd end;
    testing::internal::CaptureStdout();
    size_t next = 0;
    const int32_t lastFrame = route.keys.back().frame + framesAfterLastKey;
    for (int32_t frame = 0; frame <= lastFrame; ++frame) {
        while (next < route.keys.size() && route.keys[next].frame <= frame) {
            game->input.push(keyEvent(route.keys[next].key, route.keys[next].action));
            ++next;
        }
        if (!game->runFrame(frameSeconds)) {
            break;
        }
        if (game->flow == FlowState::EndCard) {
            end.finished = game->endCard.kind == EndCard::Kind::LevelFinished;
            end.frame = frame;
            end.air = game->player->air;
            break;
        }
    }
    testing::internal::GetCapturedStdout();
    endQuietGame(game);
    return end;
}

TEST(OuterSetPlay, EachLevelIsFinishedByItsRouteAndTheGauntletLeavesLessThanAThirdOfTheAir) {
    // Drawn small: only where the player gets matters here.
    ASSERT_TRUE(resizeTestWindow(320, 240));
    for (const OuterLevelRoute& route : outerRoutes()) {
        const LevelEnd end = playRoute(route);
        EXPECT_TRUE(end.finished) << route.file << " not finished by its route";
        EXPECT_GT(end.frame, route.keys.back().frame) << route.file << " ended before its last key";
        EXPECT_GT(end.air, 0.0) << route.file;
        if (std::string(route.file) == "gauntlet.toml") {
            EXPECT_LT(end.air, 100.0 / 3.0) << "the gauntlet left too much air";
        } else {
            EXPECT_GT(end.air, 100.0 / 3.0) << route.file << " is meant to be the easier";
        }
    }
    EXPECT_TRUE(resizeTestWindow(800, 600));
}

}  // namespace
