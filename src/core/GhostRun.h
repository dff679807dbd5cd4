// A recorded play of one level: the player's path as samples of the level's clock, and the level
// time at which each door was opened. What a ghost replays and a split is read against. Plain
// values: the recorder fills one in, the ghost file writes and reads it. Any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Where the player was at one moment of the level's clock.
struct GhostSample {
    float levelSeconds = 0.0f;
    std::array<float, 3> eye{};  // world units
    float yawDegrees = 0.0f;
    float pitchDegrees = 0.0f;
    // The side stood on: the roll about the corridor axis, a multiple of 45 once a roll turn is over.
    float rollDegrees = 0.0f;
    bool flashlightOn = false;
};

struct GhostRun {
    std::string levelId;
    uint64_t levelHash = 0;            // levelfile/LevelHash.h of the level as it was played
    double levelSeconds = 0.0;         // the finished level's time
    std::vector<float> doorSeconds;    // in the order the doors were opened
    std::vector<GhostSample> samples;  // level time never falling
};

// Samples a second: the ghost moves smoothly between them, and a minute of play stays well under
// 100 KB on disk (ghostSampleBytes each).
constexpr double ghostSamplesPerSecond = 25.0;
// An hour of play; a longer level keeps no ghost, and a file claiming more is unreadable.
constexpr size_t maxGhostSamples = 25 * 60 * 60;
constexpr size_t maxGhostDoors = 1024;
