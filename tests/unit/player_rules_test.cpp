/*
 * Tests the player's per-frame counters and the flashlight switch on a PlayerState.
 * stepPlayerCounters is driven one 1/60 s frame at a time, the way the game would, and
 * secondsUntil measures how long a rule takes to show. The defaults the tests rely on are air 100
 * draining 1 per second, energy 70 draining 2 per second while the light is on, and a flashlight
 * that is on.
 */
#include "app/game/PlayerRules.h"

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>

namespace {

// Sums of this value drift slightly from exact seconds, so timed checks allow two frames either
// way.
constexpr double frameSeconds = 1.0 / 60.0;

// Runs frames until the predicate holds; returns the elapsed seconds, or -1 after `limit` seconds.
template <typename Predicate>
double secondsUntil(PlayerState& player, int32_t& lightOn, bool debugMode, double limit, Predicate done) {
    double elapsed = 0.0;
    // Stops after limit seconds so a rule that never fires fails the test instead of looping
    // forever.
    while (elapsed < limit) {
        stepPlayerCounters(player, lightOn, frameSeconds, debugMode);
        elapsed += frameSeconds;
        if (done(player)) {
            return elapsed;
        }
    }
    return -1.0;
}

}  // namespace

TEST(PlayerRules, FirstLifeGoesAfterAHundredSecondsAndOutsideDebugTheGameEnds) {
    PlayerState player;
    int32_t lightOn = 1;
    const double seconds =
        secondsUntil(player, lightOn, false, 200.0, [](const PlayerState& p) { return p.lives == 0; });
    // Air starts at 100 and drains 1 per second, so it runs out after about 100 s, i.e. 6000
    // frames.
    EXPECT_NEAR(seconds, 100.0, 2 * frameSeconds);
    EXPECT_TRUE(player.dead);
}

TEST(PlayerRules, DebugModeRefillsLivesToAHundredAndNeverDies) {
    PlayerState player;
    // With air already at 0, the first debug step refills lives to 100 and each later step takes
    // one.
    player.air = 0.0;
    int32_t lightOn = 1;
    stepPlayerCounters(player, lightOn, frameSeconds, true);
    EXPECT_EQ(player.lives, 100);
    stepPlayerCounters(player, lightOn, frameSeconds, true);
    EXPECT_EQ(player.lives, 99);  // air stays at or below 0: one life per frame
    EXPECT_FALSE(player.dead);
}

TEST(PlayerRules, SeventyEnergyLastsThirtyFiveSecondsThenTheLightGoesOff) {
    PlayerState player;
    // Air is held still so only energy moves: 70 energy at 2 per second lasts 35 s, i.e. 2100
    // frames.
    player.airDrainRate = 0.0;
    int32_t lightOn = 1;
    const double seconds =
        secondsUntil(player, lightOn, false, 60.0, [](const PlayerState& p) { return !p.flashlightOn; });
    EXPECT_NEAR(seconds, 35.0, 2 * frameSeconds);
    EXPECT_EQ(lightOn, 0);
    EXPECT_EQ(player.energy, 0.0);
}

TEST(PlayerRules, NoDrainWhileTheLightIsOffAndZeroDeltaChangesNothing) {
    PlayerState player;
    player.flashlightOn = false;
    int32_t lightOn = 0;
    // One 1 s step with the light off: air falls 100 to 99, energy keeps its 70.
    stepPlayerCounters(player, lightOn, 1.0, false);
    EXPECT_EQ(player.energy, 70.0);
    EXPECT_EQ(player.air, 99.0);
    PlayerState untouched;
    int32_t on = 1;
    stepPlayerCounters(untouched, on, 0.0, false);
    EXPECT_EQ(untouched.air, 100.0);
    EXPECT_EQ(untouched.energy, 70.0);
}

TEST(PlayerRules, FlashlightWithoutEnergyShinesForHalfASecond) {
    PlayerState player;
    player.energy = 0.0;
    player.flashlightOn = false;
    // Empty energy and a light that is off make the switch take the half-second grace path.
    player.flashlightGraceTime = -1.0;
    int32_t lightOn = 0;

    std::ostringstream captured;
    // Output is sent to the string only around the switch and restored at once, so later test
    // output reaches the real stream.
    std::streambuf* previous = std::cout.rdbuf(captured.rdbuf());
    switchFlashlight(player, lightOn);
    std::cout.rdbuf(previous);

    EXPECT_EQ(captured.str(), "recharged Flashlight for half a second\n");
    EXPECT_EQ(lightOn, 1);
    EXPECT_TRUE(player.flashlightOn);
    const double seconds =
        secondsUntil(player, lightOn, false, 5.0, [](const PlayerState& p) { return !p.flashlightOn; });
    // With no energy the light stays on only for its grace of about 0.5 s, 30 frames.
    EXPECT_NEAR(seconds, 0.5, 2 * frameSeconds);
}

TEST(PlayerRules, FlashlightWithEnergyToggles) {
    PlayerState player;
    int32_t lightOn = 1;
    switchFlashlight(player, lightOn);
    EXPECT_EQ(lightOn, 0);
    EXPECT_FALSE(player.flashlightOn);
    switchFlashlight(player, lightOn);
    EXPECT_EQ(lightOn, 1);
    EXPECT_TRUE(player.flashlightOn);
}
