// The texture painters: one function per texture of the game, each a pure function of the
// texture coordinate (v up) in the same units the models map onto it. Called by the texture catalogue.
#pragma once

#include "Image.h"

namespace assetgen {

Texel paintCorridorPanel(glm::vec2 uv);
Texel paintBulkhead(glm::vec2 uv);
Texel paintDoor(glm::vec2 uv);
Texel paintCrate(glm::vec2 uv);
Texel paintBar(glm::vec2 uv);
Texel paintFanBlade(glm::vec2 uv);
Texel paintStationHull(glm::vec2 uv);
Texel paintTorus(glm::vec2 uv);
glm::vec3 paintGlass(glm::vec2 uv);
glm::vec3 paintDisplayFrame(glm::vec2 uv, int frame, int frameCount);
Image paintStarfield(int sizePx);

}  // namespace assetgen
