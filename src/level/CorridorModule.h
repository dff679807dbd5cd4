// The corridor module every level is a row of: its length and the IDs of the parts a level file
// places into or changes. Values of the corridor prototype (LevelArchitecture.cpp); any thread.
#pragma once

#include "levelfile/LevelDescription.h"

#include <cstdint>

// From the entry bulkhead's outer face (z = -14.5) to the exit bulkhead's (z = 74.5): the next
// module's entry bulkhead starts where this one's exit bulkhead ends, and their tunnels line up.
constexpr float corridorModuleLength = 89.0f;
constexpr float moduleEntryFaceZ = -14.5f;
constexpr float moduleExitFaceZ = 74.5f;

constexpr int32_t entrySeparationId = 10111;
constexpr int32_t exitSeparationId = 10121;

constexpr int32_t sectionId(CorridorSection section) {
    switch (section) {
        case CorridorSection::First:
            return 10141;
        case CorridorSection::Window:
            return 10131;
        case CorridorSection::Last:
            return 10151;
    }
    return 0;
}
