/*
 * Steps the player's air, lives, grace time and flashlight energy for one frame, and switches the
 * flashlight on request, keeping the level's 0 or 1 light flag in step with the player's
 * flashlightOn.
 */
#include "app/game/PlayerRules.h"

#include <iostream>

void stepPlayerCounters(PlayerState& player, int32_t& lightOn, double deltaT, bool debugMode) {
    player.air -= player.airDrainRate * deltaT;
    // Air is left as it is, so every frame spent at or below 0 costs another life.
    if (player.air <= 0.0) {
        player.lives -= 1;
        // In debug mode the lives are topped up to 100 instead of the player dying.
        if (player.lives == 0) {
            if (debugMode) {
                player.lives = 100;
            } else {
                player.dead = true;
            }
        }
    }
    // The grace time counts down only while it is not negative.
    if (player.flashlightGraceTime >= 0.0) {
        player.flashlightGraceTime -= deltaT;
    }
    if (player.flashlightOn) {
        player.energy -= player.energyDrainRate * deltaT;
        if (player.energy <= 0.0) {
            player.energy = 0.0;
        }
    }
    // Written as !(energy > 0) so that a NaN energy also counts as empty.
    if (!(player.energy > 0.0) && player.flashlightGraceTime < 0.0) {
        lightOn = 0;
        player.flashlightOn = false;
    }
}

void switchFlashlight(PlayerState& player, int32_t& lightOn) {
    if (player.energy > 0.0) {
        lightOn = lightOn ? 0 : 1;
        player.flashlightOn = lightOn != 0;
        return;
    }
    // With no energy the light toggles anyway, and the 0.5-second grace keeps it lit past the next
    // frame's switch-off until the countdown goes below zero.
    player.flashlightGraceTime = 0.5;
    lightOn = lightOn ? 0 : 1;
    player.flashlightOn = lightOn != 0;
    std::cout << "recharged Flashlight for half a second" << std::endl;
}
