/*
 * Re-imports one generated model and compares it with its recipe, collecting every mismatch as a
 * readable problem string. checkModel loads the file with the game's import flags and requires
 * exactly one mesh and one material. It then runs checkGeometry followed by checkMaterial; both
 * fill the shared ModelReport and append to the same problem list. Geometry checking stops early
 * on structural defects such as missing normals or non-triangle faces, but counts winding, facing
 * and UV defects across all triangles. Material checking compares colours, shininess, opacity and
 * texture path, then confirms the texture files exist on disk.
 */
#include "ModelCheck.h"

#include "LevelGeometry.h"
#include "TextureCatalog.h"
#include "import/TexturePath.h"

#include <assimp/material.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <cmath>
#include <sstream>

namespace assetgen {

namespace {

// Upper limit on triangles per mesh; exceeding it adds a problem but does not stop the other
// checks.
constexpr unsigned kMaxTriangles = 20000;
// Per-axis tolerance used when comparing the measured bounding box with the recipe's expected
// corners.
constexpr float kBoundsTolerance = 1e-3f;

glm::vec3 toGlm(const aiVector3D& v) { return {v.x, v.y, v.z}; }

std::string describe(glm::vec3 v) {
    std::ostringstream text;
    text << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return text.str();
}

// The colour starts at zero, so if the call leaves it unwritten the report shows black; alpha is
// dropped because only RGB is reported.
glm::vec3 readColor(const aiMaterial* material, const char* key, unsigned type, unsigned index) {
    aiColor4D color(0.0f, 0.0f, 0.0f, 0.0f);
    aiGetMaterialColor(material, key, type, index, &color);
    return {color.r, color.g, color.b};
}

// Starts at -1, so if the call leaves it unwritten the value cannot match any normal shininess or
// opacity in the recipe.
float readFloat(const aiMaterial* material, const char* key, unsigned type, unsigned index) {
    float value = -1.0f;
    unsigned count = 1;
    aiGetMaterialFloatArray(material, key, type, index, &value, &count);
    return value;
}

// Decides whether a triangle's averaged normal points the way the recipe's Facing mode requires,
// judged from the triangle's centroid. TowardsAxis wants the normal to point at the z axis in the
// xy plane, TowardsCentre at the origin, and AwayFromCentre away from recipe.centre; Unchecked
// passes everything.
bool facesTheRightWay(Facing facing, glm::vec3 centroid, glm::vec3 normal, glm::vec3 centre) {
    switch (facing) {
        case Facing::TowardsAxis:
            return glm::dot(normal, glm::vec3(-centroid.x, -centroid.y, 0.0f)) > 0.0f;
        // Only faces lying on a wall plane are judged: the normal must be horizontal, and the
        // centroid's distance along it must equal the wall apothem within 0.01. For such a face, a
        // negative distance means the normal points back toward the axis. E.g. a wall at x =
        // apothem with normal (-1,0,0) gives distance -apothem and passes; every face off the wall
        // planes passes.
        case Facing::WallsTowardsAxis: {
            bool acrossAxis = std::abs(normal.z) < 1e-3f;
            float planeDistance = glm::dot(glm::vec2(centroid), glm::vec2(normal));
            bool onWallPlane = std::abs(std::abs(planeDistance) - level::kWallApothem) < 0.01f;
            return !(acrossAxis && onWallPlane) || planeDistance < 0.0f;
        }
        case Facing::TowardsCentre:
            return glm::dot(normal, -centroid) > 0.0f;
        case Facing::AwayFromCentre:
            return glm::dot(normal, centroid - centre) > 0.0f;
        case Facing::Unchecked:
            return true;
    }
    return true;
}

// Fills the counts and bounds in the report and appends geometry problems. Missing normals,
// missing UVs on a textured kind, a non-unit normal or a non-triangle face end the check at once.
// Winding, facing and flat-UV defects are counted over all triangles and reported once each with
// their count.
void checkGeometry(const aiMesh* mesh, const ModelRecipe& recipe, ModelReport& report,
                   std::vector<std::string>& problems) {
    report.vertexCount = mesh->mNumVertices;
    report.triangleCount = mesh->mNumFaces;
    if (!mesh->HasNormals()) {
        problems.push_back("no per-vertex normals");
        return;
    }
    bool textured = recipe.kind != ModelKind::Plain;
    if (textured && !mesh->HasTextureCoords(0)) {
        problems.push_back("no texture coordinates in channel 0");
        return;
    }
    // Seeds the box with the first vertex so that min and max only ever widen toward the true
    // extent; this reads index 0 before the loop, so the mesh must have at least one vertex.
    report.low = report.high = toGlm(mesh->mVertices[0]);
    for (unsigned i = 0; i < mesh->mNumVertices; ++i) {
        glm::vec3 p = toGlm(mesh->mVertices[i]);
        report.low = glm::min(report.low, p);
        report.high = glm::max(report.high, p);
        if (std::abs(glm::length(toGlm(mesh->mNormals[i])) - 1.0f) > 1e-3f) {
            problems.push_back("normal of vertex " + std::to_string(i) + " is not unit length");
            return;
        }
    }
    unsigned wrongWinding = 0, wrongFacing = 0, flatUv = 0;
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        if (face.mNumIndices != 3) {
            problems.push_back("face " + std::to_string(f) + " has " + std::to_string(face.mNumIndices) +
                               " corners");
            return;
        }
        // n is the sum of the three corner normals; winding and facing need only its direction, so
        // it is normalised only when passed to facesTheRightWay.
        glm::vec3 p[3], n(0.0f);
        glm::vec2 uv[3];
        for (int c = 0; c < 3; ++c) {
            unsigned index = face.mIndices[c];
            p[c] = toGlm(mesh->mVertices[index]);
            n += toGlm(mesh->mNormals[index]);
            if (textured) {
                uv[c] = glm::vec2(toGlm(mesh->mTextureCoords[0][index]));
            }
        }
        // The normal implied by the corner order must agree with the stored normals. A zero or
        // negative dot product means the corner order is reversed relative to them, or the
        // triangle is degenerate.
        if (glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), n) <= 0.0f) {
            ++wrongWinding;
        }
        if (!facesTheRightWay(recipe.facing, (p[0] + p[1] + p[2]) / 3.0f, glm::normalize(n), recipe.centre)) {
            ++wrongFacing;
        }
        glm::vec2 e1 = uv[1] - uv[0], e2 = uv[2] - uv[0];
        // This cross product of the UV edges is twice the signed UV area; near zero, the texture
        // has no extent across the triangle, so no tangent basis can be derived from it.
        if (textured && std::abs(e1.x * e2.y - e2.x * e1.y) < 1e-9f) {
            ++flatUv;
        }
    }
    if (wrongWinding > 0) {
        problems.push_back(std::to_string(wrongWinding) + " triangles wound against their normals");
    }
    if (wrongFacing > 0) {
        problems.push_back(std::to_string(wrongFacing) + " triangles face the wrong way");
    }
    if (flatUv > 0) {
        problems.push_back(std::to_string(flatUv) + " triangles without texture area (no tangent frame)");
    }
    if (mesh->mNumFaces > kMaxTriangles) {
        problems.push_back(std::to_string(mesh->mNumFaces) + " triangles, more than " +
                           std::to_string(kMaxTriangles));
    }
    // Both corners must match within kBoundsTolerance on every axis. E.g. a measured low x of
    // -2.0004 against an expected -2 passes, while -2.002 fails.
    bool boundsMatch = glm::all(glm::lessThanEqual(glm::abs(report.low - recipe.expectedLow),
                                                   glm::vec3(kBoundsTolerance))) &&
                       glm::all(glm::lessThanEqual(glm::abs(report.high - recipe.expectedHigh),
                                                   glm::vec3(kBoundsTolerance)));
    if (!boundsMatch) {
        problems.push_back("bounds " + describe(report.low) + ".." + describe(report.high) + " instead of " +
                           describe(recipe.expectedLow) + ".." + describe(recipe.expectedHigh));
    }
}

void requireFile(const std::filesystem::path& gameDir, const std::string& relative,
                 std::vector<std::string>& problems) {
    if (!std::filesystem::is_regular_file(gameDir / relative)) {
        problems.push_back("missing " + relative);
    }
}

// Textured models need the base and extension from the path in both quality folders, plus a PNG in
// the normal-map folder when the recipe asks for one. Every other non-plain kind takes the
// animated branch, which needs exactly kDisplayFrameCount numbered frames in each folder.
void checkTextureFiles(const std::filesystem::path& gameDir, const ModelRecipe& recipe,
                       const std::string& path, std::vector<std::string>& problems) {
    std::vector<std::string> pieces = splitTexturePath(path);
    if (recipe.kind == ModelKind::Textured) {
        if (pieces.size() != 2) {
            problems.push_back("texture path " + path + " does not split into base and extension");
            return;
        }
        for (const std::string& folder : {kHighQualityFolder, kLowQualityFolder}) {
            requireFile(gameDir, folder + pieces[0] + "." + pieces[1], problems);
        }
        std::string normalMap = kNormalMapFolder + pieces[0] + ".png";
        if (recipe.hasNormalMap) {
            requireFile(gameDir, normalMap, problems);
        }
        return;
    }
    if (pieces.size() != 3) {
        problems.push_back("animated texture path " + path +
                           " does not split into folder, base and extension");
        return;
    }
    const std::string stem = pieces[0] + "/" + pieces[1];
    for (const std::string& folder : {kHighQualityFolder, kLowQualityFolder}) {
        // Frames are counted from 1 upward until the first missing number, so a gap ends the
        // count: files 1, 2 and 4 count as two frames.
        int frames = 0;
        while (std::filesystem::is_regular_file(
            gameDir / (folder + stem + std::to_string(frames + 1) + "." + pieces[2]))) {
            ++frames;
        }
        if (frames != kDisplayFrameCount) {
            problems.push_back(folder + stem + " has " + std::to_string(frames) + " frames instead of " +
                               std::to_string(kDisplayFrameCount));
        }
    }
}

// Reads every material property into the report before comparing, so the report is complete even
// when problems are found. Diffuse colour is compared only for plain models; specular and emissive
// are recorded but not compared.
void checkMaterial(const std::filesystem::path& gameDir, const aiMaterial* material,
                   const ModelRecipe& recipe, ModelReport& report, std::vector<std::string>& problems) {
    report.ambient = readColor(material, AI_MATKEY_COLOR_AMBIENT);
    report.diffuse = readColor(material, AI_MATKEY_COLOR_DIFFUSE);
    report.specular = readColor(material, AI_MATKEY_COLOR_SPECULAR);
    report.emissive = readColor(material, AI_MATKEY_COLOR_EMISSIVE);
    report.shininess = readFloat(material, AI_MATKEY_SHININESS);
    report.opacity = readFloat(material, AI_MATKEY_OPACITY);
    if (glm::any(glm::greaterThan(glm::abs(report.ambient - recipe.material.ambient), glm::vec3(1e-4f)))) {
        problems.push_back("ambient colour " + describe(report.ambient) + " instead of " +
                           describe(recipe.material.ambient));
    }
    if (std::abs(report.shininess - recipe.material.shininess) > 1e-4f) {
        problems.push_back("shininess " + std::to_string(report.shininess));
    }
    if (std::abs(report.opacity - recipe.material.opacity) > 1e-4f) {
        problems.push_back("opacity " + std::to_string(report.opacity) + " instead of " +
                           std::to_string(recipe.material.opacity));
    }
    if (recipe.kind == ModelKind::Plain &&
        glm::any(glm::greaterThan(glm::abs(report.diffuse - recipe.material.diffuse), glm::vec3(1e-4f)))) {
        problems.push_back("diffuse colour " + describe(report.diffuse) + " instead of " +
                           describe(recipe.material.diffuse));
    }
    aiString texture;
    if (material->GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS) {
        report.texturePath = texture.C_Str();
    }
    // If no diffuse texture is found, the report path stays empty, so it matches a recipe that
    // expects an empty path. On a mismatch the file checks are skipped, because they would look
    // for the wrong names.
    if (report.texturePath != recipe.material.texturePath) {
        problems.push_back("texture path '" + report.texturePath + "' instead of '" +
                           recipe.material.texturePath + "'");
        return;
    }
    if (recipe.kind != ModelKind::Plain) {
        checkTextureFiles(gameDir, recipe, report.texturePath, problems);
    }
}

}  // namespace

// The importer owns the scene and frees it when it goes out of scope, so the sub-checks copy what
// they keep into the report before this returns.
std::vector<std::string> checkModel(const std::filesystem::path& gameDir, const ModelRecipe& recipe,
                                    ModelReport& report) {
    std::vector<std::string> problems;
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile((gameDir / recipe.file).string(), kGameImportFlags);
    if (scene == nullptr) {
        problems.push_back(std::string("import failed: ") + importer.GetErrorString());
        return problems;
    }
    // Both sub-checks read index 0 only, so any other count of meshes or materials is reported and
    // ends the check.
    if (scene->mNumMeshes != 1 || scene->mNumMaterials != 1) {
        problems.push_back(std::to_string(scene->mNumMeshes) + " meshes and " +
                           std::to_string(scene->mNumMaterials) + " materials instead of one each");
        return problems;
    }
    checkGeometry(scene->mMeshes[0], recipe, report, problems);
    checkMaterial(gameDir, scene->mMaterials[0], recipe, report, problems);
    return problems;
}

}  // namespace assetgen
