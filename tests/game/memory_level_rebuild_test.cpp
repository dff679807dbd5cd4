// Memory stays flat while the game rebuilds its levels in one process: a level change must give back
// everything the previous level's scene, bodies and behaviours took.
#include "GameTestWindow.h"

#include "app/game/Game.h"
#include "core/Settings.h"
#include "level/Level.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstddef>
#include <fstream>
#include <iostream>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#define CORVALEN_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CORVALEN_ASAN 1
#endif
#endif
#ifdef CORVALEN_ASAN
// From the sanitizer runtime; declared here because not every compiler ships its header.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

constexpr int warmUpRebuilds = 10;
constexpr int measuredRebuilds = 100;
constexpr double frameSeconds = 1.0 / 60.0;
// A level scene tree that is never freed costs about 33 kB a rebuild, over 3 MB in the measured run;
// the allocator and the GL driver stay within a few kB here.
constexpr std::size_t allowedGrowthBytes = 1024u * 1024u;

// Resident memory in bytes, after handing freed heap pages back so that only memory in use counts.
// AddressSanitizer keeps freed memory resident in its quarantine; there the allocator's own count of
// live heap bytes stands in.
std::size_t memoryInUseBytes() {
#ifdef CORVALEN_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    malloc_trim(0);
    std::size_t totalPages = 0;
    std::size_t residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
}

// The level change the game makes, alternating between level 1 and level 2, then two frames of play.
void rebuildLevel(Game& game, int round) {
    game.level->currentLevel = round % 2;
    game.nextLevel();
    ASSERT_EQ(game.flow, FlowState::Playing);
    ASSERT_EQ(game.level->currentLevel, round % 2 + 1);
    ASSERT_TRUE(game.runFrame(frameSeconds));
    ASSERT_TRUE(game.runFrame(frameSeconds));
}

}  // namespace

TEST(MemoryLevelRebuild, HundredRebuildsKeepMemoryFlat) {
    settings = Settings{};
    settings.debugMode = true;
    settings.music = false;
    settings.soundfx = false;
    const std::unique_ptr<Game> game(startGame(gameTestWindow()));
    game->running = true;

    for (int round = 0; round < warmUpRebuilds; ++round) {
        ASSERT_NO_FATAL_FAILURE(rebuildLevel(*game, round));
    }
    const std::size_t afterWarmUp = memoryInUseBytes();
    for (int round = 0; round < measuredRebuilds; ++round) {
        ASSERT_NO_FATAL_FAILURE(rebuildLevel(*game, round));
    }
    const std::size_t afterRebuilds = memoryInUseBytes();

    const long long growth = static_cast<long long>(afterRebuilds) - static_cast<long long>(afterWarmUp);
    std::cout << "memory after warm-up " << afterWarmUp / 1024 << " kB, after " << measuredRebuilds
              << " rebuilds " << afterRebuilds / 1024 << " kB" << std::endl;
    EXPECT_LT(growth, static_cast<long long>(allowedGrowthBytes));
}
