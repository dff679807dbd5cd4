// The fifteen model files of the level and its ghost: path, importer kind, material, geometry builder and
// what the self-check expects of the imported result. Used by the generator and the self-check.
#pragma once

#include "ColladaWriter.h"
#include "MeshBuilder.h"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// How the game imports the model (the values are the game's own kind numbers).
enum class ModelKind { Textured = 0, Plain = 1, AnimatedTexture = 3 };

// Which way the normals must point, checked per triangle.
enum class Facing {
    TowardsAxis,       // every triangle faces the z axis (a corridor tube)
    WallsTowardsAxis,  // triangles lying on the octagon's wall planes face the z axis
    TowardsCentre,     // every triangle faces the local origin (the skybox)
    AwayFromCentre,    // every triangle faces away from `centre` (solid objects)
    Unchecked,
};

struct ModelRecipe {
    std::string file;  // relative to the game folder
    ModelKind kind;
    MaterialRecipe material;
    std::function<MeshBuilder()> build;
    Facing facing;
    glm::vec3 centre{0.0f};  // for AwayFromCentre
    glm::vec3 expectedLow;   // bounding box of the model in its local frame
    glm::vec3 expectedHigh;
    bool hasNormalMap;  // a Textures/normalmaps/<base>.png exists for its texture
};

std::vector<ModelRecipe> modelCatalog();

}  // namespace assetgen
