// The player's counters: air, energy, lives and the flashlight flag.
// Created by the Game and kept until the process ends; `playerState` points to the one instance.
#pragma once

#include <cstdint>

struct PlayerState {
    bool flashlightOn = true;
    bool dead = false;
    double air = 100.0;
    int32_t lives = 1;
    double airDrainRate = 1.0;  // per second
    double maxAir = 100.0;
    double energy = 70.0;
    double maxEnergy = 100.0;
    double energyDrainRate = 2.0;      // per second while the flashlight is on
    double flashlightGraceTime = 0.0;  // seconds the light may stay on without energy
};

extern PlayerState* playerState;
