// Re-imports a written model the way the game does (Assimp, flags 0x103) and checks what the game
// and the level need of it. Used by the generator after writing and by --check.
#pragma once

#include "ModelCatalog.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// The game's import flags: CalcTangentSpace | JoinIdenticalVertices | PreTransformVertices.
constexpr unsigned kGameImportFlags = 0x103;

struct ModelReport {
    unsigned vertexCount = 0;
    unsigned triangleCount = 0;
    glm::vec3 low{0.0f};
    glm::vec3 high{0.0f};
    std::string texturePath;
    glm::vec3 ambient{0.0f};
    glm::vec3 diffuse{0.0f};
    glm::vec3 specular{0.0f};
    glm::vec3 emissive{0.0f};
    float shininess = 0.0f;
    float opacity = 0.0f;
};

// Returns the problems found; empty when the model is as required. Fills report as far as it got.
std::vector<std::string> checkModel(const std::filesystem::path& gameDir, const ModelRecipe& recipe,
                                    ModelReport& report);

}  // namespace assetgen
