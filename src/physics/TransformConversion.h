// Conversions between the scene's column-major 4x4 matrices and Bullet transforms.
// The upper-left 3x3 block (scale included) becomes the basis, column 3 the origin.
#pragma once

#include <LinearMath/btTransform.h>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <type_traits>

// The OpenGL layout Bullet reads and writes is GLM's column-major float layout.
static_assert(std::is_same<btScalar, float>::value, "Bullet must be built in single precision");

inline btTransform toBulletTransform(const glm::mat4& matrix) {
    btTransform transform;
    transform.setFromOpenGLMatrix(glm::value_ptr(matrix));
    return transform;
}

inline glm::mat4 toMatrix(const btTransform& transform) {
    glm::mat4 matrix;
    transform.getOpenGLMatrix(glm::value_ptr(matrix));
    return matrix;
}
