// The step functions the level's animations are built from. Movements change the matrix in its
// own frame; the refills and the drain change the counters of `playerState`, which must exist.
// Called by Animation::apply on the main thread; amounts are units, degrees or counter points.
#pragma once

#include <glm/glm.hpp>

glm::mat4 moveUp(double amount, glm::mat4 matrix);
glm::mat4 rotateZ(double degrees, glm::mat4 matrix);
glm::mat4 rotateYBackwards(double degrees, glm::mat4 matrix);
glm::mat4 refillAir(double amount, glm::mat4 matrix);
glm::mat4 refillEnergy(double amount, glm::mat4 matrix);
glm::mat4 drainAir(double amount, glm::mat4 matrix);
