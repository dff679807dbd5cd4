/*
 * Step functions for Animation. Movement steps return the matrix with a translation or rotation
 * added in its own frame. Counter steps return the matrix unchanged and change the shared player
 * state instead.
 */
#include "scene/AnimationSteps.h"

#include "core/PlayerState.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <iostream>

glm::mat4 moveUp(double amount, glm::mat4 matrix) {
    return glm::translate(matrix, glm::vec3(0.0f, static_cast<float>(amount), 0.0f));
}

glm::mat4 rotateZ(double degrees, glm::mat4 matrix) {
    return glm::rotate(matrix, glm::radians(static_cast<float>(degrees)), glm::vec3(0.0f, 0.0f, 1.0f));
}

// The angle is negated, so a positive rate turns the opposite way about Y from rotateZ's sense
// about Z.
glm::mat4 rotateYBackwards(double degrees, glm::mat4 matrix) {
    return glm::rotate(matrix, glm::radians(-static_cast<float>(degrees)), glm::vec3(0.0f, 1.0f, 0.0f));
}

glm::mat4 refillAir(double amount, glm::mat4 matrix) {
    // Clamped at maxAir: once the tank is full, a refill adds nothing while its animation keeps
    // running.
    playerState->air = std::min(playerState->air + amount, playerState->maxAir);
    return matrix;
}

glm::mat4 refillEnergy(double amount, glm::mat4 matrix) {
    // Clamped at maxEnergy, like the air refill.
    playerState->energy = std::min(playerState->energy + amount, playerState->maxEnergy);
    std::cout << "increasing Energy" << std::endl;
    return matrix;
}

// No lower bound: running out of air is the player step's business.
glm::mat4 drainAir(double amount, glm::mat4 matrix) {
    playerState->air -= amount;
    return matrix;
}
