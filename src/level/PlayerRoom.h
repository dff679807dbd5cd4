// Whether the player's body would be free at a place of a freshly built level: inside the corridor
// of `modules` modules, and touching no solid body of the physics world. The live reload of a level
// file asks it to keep the player where they stood. Main thread, between frames.
#pragma once

#include <glm/glm.hpp>

// `bodyCentre` is where the player's sphere (radius 1) would be placed.
bool playerFitsAt(const glm::vec3& bodyCentre, int modules);
