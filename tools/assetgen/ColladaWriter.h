// Writes one model as a Collada file through Assimp's exporter: one node, one mesh, one material.
// Called by the generator for each catalogue entry; single-threaded.
#pragma once

#include "MeshBuilder.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <string>

namespace assetgen {

struct MaterialRecipe {
    std::string name;
    glm::vec3 ambient{0.0f};
    glm::vec3 diffuse{0.0f};
    glm::vec3 specular{0.0f};
    glm::vec3 emissive{0.0f};
    float shininess = 1.0f;
    float opacity = 1.0f;
    std::string texturePath;  // diffuse texture as the game reads it; empty for untextured models
};

// Texture coordinates are written only when the material has a texture.
bool writeColladaModel(const std::filesystem::path& file, const MeshBuilder& mesh,
                       const MaterialRecipe& material, std::string& error);

}  // namespace assetgen
