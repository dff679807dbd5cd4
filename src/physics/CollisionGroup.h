// The collision group bits: one bit per kind of body, used as Bullet's 16-bit filter group and
// mask words. Constants only; usable anywhere.
#pragma once

#include <cstdint>

struct CollisionGroup {
    static constexpr int16_t Usable = 1;     // doors and the air station, found by the use ray
    static constexpr int16_t Structure = 2;  // corridors, separation walls, air tubes
    static constexpr int16_t Player = 4;     // the player camera's body
    static constexpr int16_t Cube = 8;       // movable cube obstacles
    static constexpr int16_t Trigger = 16;   // trigger volumes of two-shape objects
    static constexpr int16_t Bar = 32;       // bar obstacles
    static constexpr int16_t Fan = 64;       // fans
};
