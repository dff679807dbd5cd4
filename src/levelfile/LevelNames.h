// The names a level file may use for what it places, checked here without loading any model: the
// prototypes a copy is made of, the models a loose object may show, the physics templates a loose
// object may take and the three sections of a corridor module. Constant tables; any thread.
#pragma once

#include "levelfile/LevelDescription.h"

#include <array>
#include <optional>
#include <string_view>

constexpr std::array<std::string_view, 2> levelPrototypeNames{"airfan", "airstationInteract"};

// The structural models (door, pane, bulkhead, sky) stay out: placed loose, they would confuse the
// level's doorway culling.
constexpr std::array<std::string_view, 7> looseObjectModelNames{
    "cubeObstacle", "barObstacle", "airFan", "airTube", "airStation", "airStationTorus", "airStationDisplay"};

constexpr std::array<std::string_view, 9> physicsTemplateNames{"corridor", "corridor_w_window", "separation",
                                                               "cube",     "barObstacle",       "door",
                                                               "airTube",  "airStation",        "bigAirFan"};

bool isLevelPrototypeName(std::string_view name);
bool isLooseObjectModelName(std::string_view name);
bool isPhysicsTemplateName(std::string_view name);

// "first", "window" or "last".
std::string_view sectionName(CorridorSection section);
std::optional<CorridorSection> sectionFromName(std::string_view name);
