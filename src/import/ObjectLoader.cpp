/*
 * Builds one drawable model, either from a model file or as a flat primitive. A file goes through
 * Assimp with a reader that turns down anything but regular files, and the node tree is then
 * walked depth first. Each triangle corner becomes a MeshData vertex with its position, UV, normal
 * and tangent frame, numbered so that different meshes never share vertices. The scene's first
 * material becomes the Material, with a diffuse texture only for the textured kinds. createMesh
 * then wraps the data and the material in a BasicMesh or TexturedMesh, and the destructor deletes
 * that mesh before the two it was built over.
 */
#include "import/ObjectLoader.h"

#include "core/Console.h"
#include "core/RegularFile.h"
#include "core/StartupTimes.h"
#include "import/TexturePath.h"
#include "render/Material.h"
#include "render/Mesh.h"

#include <assimp/DefaultIOSystem.h>
#include <assimp/material.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <cmath>
#include <iostream>

namespace {

// CalcTangentSpace | JoinIdenticalVertices | PreTransformVertices; faces keep their corner count.
constexpr unsigned int importFlags = 0x103;

// Assimp's own file access, but a path that is no regular file counts as missing: opening a FIFO
// would block the start-up until some writer came along.
class RegularFileIOSystem : public Assimp::DefaultIOSystem {
public:
    bool Exists(const char* path) const override { return isReadableRegularFile(path); }
    Assimp::IOStream* Open(const char* path, const char* mode) override {
        // A null stream tells Assimp the file cannot be opened, so ReadFile fails and returns no
        // scene.
        return isReadableRegularFile(path) ? Assimp::DefaultIOSystem::Open(path, mode) : nullptr;
    }
};

glm::vec3 toVec3(const aiVector3D& v) { return {v.x, v.y, v.z}; }

bool isFinite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct TangentFrame {
    glm::vec3 tangent{0.0f};
    glm::vec3 bitangent{0.0f};
};

// The frame at `corner` of a triangle. UVs that enclose no area give no direction at all, so the
// triangle contributes nothing rather than infinities to the vertices it shares.
TangentFrame cornerTangentFrame(const glm::vec3 (&p)[3], const glm::vec2 (&uv)[3], int corner) {
    // The two other corners are taken in the triangle's winding order, e.g. corner 1 pairs with 2,
    // then 0.
    const int next = (corner + 1) % 3, last = (corner + 2) % 3;
    const glm::vec3 e1 = p[next] - p[corner], e2 = p[last] - p[corner];
    const float du1 = uv[next].x - uv[corner].x, dv1 = uv[next].y - uv[corner].y;
    const float du2 = uv[last].x - uv[corner].x, dv2 = uv[last].y - uv[corner].y;
    // Worked example: corner 0 with UVs (0,0), (1,0), (0,1) gives du1 = 1, dv1 = 0, du2 = 0, dv2 =
    // 1 and a determinant of 1, so the tangent is e1 and the bitangent e2. When all UVs are zero,
    // as for a mesh without texture coordinates, the determinant is 0 and r is infinite.
    const float r = 1.0f / (du1 * dv2 - du2 * dv1);
    TangentFrame frame{(dv2 * e1 - dv1 * e2) * r, (du1 * e2 - du2 * e1) * r};
    // An infinite r times a zero difference is NaN, and times a nonzero one is infinite; either
    // fails this check, and the corner gets zero vectors.
    if (!isFinite(frame.tangent) || !isFinite(frame.bitangent)) {
        return {};
    }
    return frame;
}

glm::vec3 faceNormal(const glm::vec3 (&p)[3]) {
    // Right-handed: corners (0,0,0), (1,0,0), (0,1,0) in that order give (0,0,1), and the reverse
    // order flips it.
    const glm::vec3 normal = glm::cross(p[1] - p[0], p[2] - p[0]);
    const float length = glm::length(normal);
    // Collinear or coincident corners give a length of 0, and overflowing coordinates give an
    // infinite one; both yield the zero vector instead of a division.
    return length > 0.0f && std::isfinite(length) ? normal / length : glm::vec3(0.0f);
}

glm::vec3 materialColor(const aiMaterial& source, const char* key, unsigned int type, unsigned int index) {
    // Starts as all zero, and only the color left here is returned, without reading the lookup's
    // status; alpha is dropped.
    aiColor4D color(0.0f, 0.0f, 0.0f, 0.0f);
    aiGetMaterialColor(&source, key, type, index, &color);
    return {color.r, color.g, color.b};
}

float materialFloat(const aiMaterial& source, const char* key, unsigned int type, unsigned int index,
                    float fallback) {
    float value = fallback;
    unsigned int count = 1;
    // Any failure, such as a key the material lacks, returns the caller's fallback, e.g. 1 for
    // opacity.
    if (aiGetMaterialFloatArray(&source, key, type, index, &value, &count) != AI_SUCCESS) {
        return fallback;
    }
    return value;
}

int materialInt(const aiMaterial& source, const char* key, unsigned int type, unsigned int index) {
    int value = 0;
    unsigned int count = 1;
    // A missing key reads as 0, e.g. for a material without a two-sided flag.
    if (aiGetMaterialIntegerArray(&source, key, type, index, &value, &count) != AI_SUCCESS) {
        return 0;
    }
    return value;
}

}  // namespace

ObjectLoader::ObjectLoader(const char* path, Shader* shader, int kind, std::string name)
    : shader(shader), kind(kind), name(std::move(name)) {
    std::cout << "\t" << this->name << std::endl;

    // The importer owns the scene it returns and frees it when it goes out of scope at the end of
    // this constructor, so everything needed is copied into meshData and the Material before then.
    Assimp::Importer importer;
    importer.SetIOHandler(new RegularFileIOSystem);  // the importer owns and deletes it
    const aiScene* scene = nullptr;
    {
        // The timer covers the import and the node walk, but not the material or the mesh
        // creation.
        const StartupStep timed(&StartupTimes::modelImportMs);
        scene = importer.ReadFile(path, importFlags);
        // A scene without a root node gets no vertices, but it still gets a material and an empty
        // mesh.
        if (scene != nullptr && scene->mRootNode != nullptr) {
            uint32_t indexOffset = 0;
            processNode(*scene, *scene->mRootNode, indexOffset);
        }
    }
    if (scene == nullptr) {
        std::cout << "Failed to read File: " << path << std::endl;
        fatalError(importer.GetErrorString());
    }
    importMaterial(*scene);
    createMesh();
}

ObjectLoader::ObjectLoader(int shape, Shader* shader, std::string name)
    : shader(shader), kind(Plain), name(std::move(name)) {
    // Every corner has a zero UV, the +z normal and a zero tangent frame, so the primitive faces
    // +z and has no texture layout.
    const glm::vec2 uv(0.0f);
    const glm::vec3 normal(0.0f, 0.0f, 1.0f), none(0.0f);
    const auto corner = [&](uint32_t index, float x, float y) {
        meshData.addVertex(index, glm::vec3(x, y, 0.0f), uv, normal, none, none);
    };
    // The quad is two triangles, (-1,1) (-1,-1) (1,-1) and (-1,1) (1,-1) (1,1), which reuse
    // indices 0 and 2, so six corners make four vertices. Any other shape value leaves the data
    // empty.
    if (shape == Quad) {
        corner(0, -1, 1);
        corner(1, -1, -1);
        corner(2, 1, -1);
        corner(0, -1, 1);
        corner(2, 1, -1);
        corner(3, 1, 1);
    } else if (shape == Triangle) {
        corner(0, -1, -1);
        corner(1, 1, -1);
        corner(2, 0, 1);
    }
    material = new Material();
    createMesh();
}

ObjectLoader::~ObjectLoader() {
    // The mesh goes first because it was built over meshData and material.
    delete mesh;
    meshData.clear();
    delete material;
}

void ObjectLoader::processNode(const aiScene& scene, const aiNode& node, uint32_t& indexOffset) {
    for (unsigned int i = 0; i < node.mNumMeshes; ++i) {
        // A node holds indices into the scene's mesh array. A mesh used by two nodes is read
        // twice, with different offsets. Example: a first mesh of 100 vertices takes indices 0 to
        // 99, and the next one starts at 100.
        const aiMesh& source = *scene.mMeshes[node.mMeshes[i]];
        processMesh(source, indexOffset);
        // Later meshes continue the numbering, so their vertices never merge with earlier ones.
        indexOffset += source.mNumVertices;
    }
    // A node's own meshes come before its children's, so the numbering follows a depth-first walk.
    for (unsigned int i = 0; i < node.mNumChildren; ++i) {
        processNode(scene, *node.mChildren[i], indexOffset);
    }
}

void ObjectLoader::processMesh(const aiMesh& source, uint32_t indexOffset) {
    // Only the first UV channel is read. Without it, every corner keeps UV (0,0), which also
    // zeroes its tangent frame.
    const bool hasUvs = source.HasTextureCoords(0);
    for (unsigned int f = 0; f < source.mNumFaces; ++f) {
        const aiFace& face = source.mFaces[f];
        // No triangulation is requested, so polygons arrive whole; a polygon is logged, its first
        // three corners make a triangle and the rest are dropped.
        if (face.mNumIndices != 3) {
            std::cout << "ObjectLoader pressumed 3 Vertices, but found face with " << face.mNumIndices
                      << " Vertices" << std::endl;
            // Points and lines have no surface to draw.
            if (face.mNumIndices < 3) {
                continue;
            }
        }
        // The three corners used are checked before any array is read with them.
        if (face.mIndices[0] >= source.mNumVertices || face.mIndices[1] >= source.mNumVertices ||
            face.mIndices[2] >= source.mNumVertices) {
            continue;  // a broken file; nothing valid to draw from it
        }
        glm::vec3 p[3];
        glm::vec2 uv[3] = {glm::vec2(0.0f), glm::vec2(0.0f), glm::vec2(0.0f)};
        for (int i = 0; i < 3; ++i) {
            const unsigned int vertex = face.mIndices[i];
            p[i] = toVec3(source.mVertices[vertex]);
            if (hasUvs) {
                uv[i] = glm::vec2(source.mTextureCoords[0][vertex].x, source.mTextureCoords[0][vertex].y);
            }
        }
        // Without normals in the file, each vertex takes the normal of the first triangle it appears in.
        const glm::vec3 flatNormal = faceNormal(p);
        // Each corner takes the tangent frame of this triangle, while a normal from the file
        // belongs to the vertex itself.
        for (int i = 0; i < 3; ++i) {
            const unsigned int vertex = face.mIndices[i];
            const TangentFrame frame = cornerTangentFrame(p, uv, i);
            const glm::vec3 normal = source.HasNormals() ? toVec3(source.mNormals[vertex]) : flatNormal;
            // indexOffset + vertex names the vertex across all meshes of the model.
            meshData.addVertex(indexOffset + vertex, p[i], uv[i], normal, frame.tangent, frame.bitangent);
        }
    }
}

void ObjectLoader::importMaterial(const aiScene& scene) {
    if (scene.mNumMaterials == 0) {
        // A mesh always needs a material to draw with; the default one is plain black.
        material = new Material();
        return;
    }
    // Only the first material is read, whatever material each mesh names, and it serves the whole
    // model.
    const aiMaterial& source = *scene.mMaterials[0];
    aiString materialName;
    // A missing name becomes the empty text.
    if (aiGetMaterialString(&source, AI_MATKEY_NAME, &materialName) != AI_SUCCESS) {
        materialName.Clear();
    }
    // Defaults for missing values: shininess and reflectivity 0, opacity and shininess strength 1,
    // shading model and two-sided 0.
    material = new Material(
        materialName.C_Str(), materialInt(source, AI_MATKEY_SHADING_MODEL),
        materialInt(source, AI_MATKEY_TWOSIDED), materialColor(source, AI_MATKEY_COLOR_AMBIENT),
        materialColor(source, AI_MATKEY_COLOR_DIFFUSE), materialColor(source, AI_MATKEY_COLOR_SPECULAR),
        materialColor(source, AI_MATKEY_COLOR_EMISSIVE), materialColor(source, AI_MATKEY_COLOR_TRANSPARENT),
        materialColor(source, AI_MATKEY_COLOR_REFLECTIVE), materialFloat(source, AI_MATKEY_SHININESS, 0.0f),
        materialFloat(source, AI_MATKEY_REFLECTIVITY, 0.0f), materialFloat(source, AI_MATKEY_OPACITY, 1.0f),
        materialFloat(source, AI_MATKEY_SHININESS_STRENGTH, 1.0f));
    attachDiffuseTexture(source);
}

void ObjectLoader::attachDiffuseTexture(const aiMaterial& source) {
    // Plain models ignore any texture the file names.
    if (kind != AnimatedTexture && kind != Textured) {
        return;
    }
    aiString texturePath;
    // Only the first diffuse texture is read, and a failed lookup counts as no texture.
    if (aiGetMaterialTexture(&source, aiTextureType_DIFFUSE, 0, &texturePath) != AI_SUCCESS) {
        texturePath.Clear();
    }
    const std::string path = texturePath.C_Str();
    if (kind == AnimatedTexture) {
        std::cout << "\t\tanimierte Textur" << std::endl;
    }
    if (path.empty()) {
        if (kind == Textured) {
            std::cout << "no texture file found" << std::endl;
        }
        return;
    }
    // This is checked before splitting, so no pieces come from an absolute path or from one with a
    // ".." step.
    if (!isSafeTexturePath(path)) {
        std::cout << "texture path leaves the texture folder: " << path << std::endl;
        return;
    }
    const std::vector<std::string> pieces = splitTexturePath(path);
    // e.g. "fan.frames.png" gives "fan/frames" and "png" for the animated kind, and "wall.png"
    // gives "wall" and "png" otherwise; missing pieces are passed as empty text.
    if (kind == AnimatedTexture) {
        material->attachAnimatedTexture(path, texturePathPiece(pieces, 0) + "/" + texturePathPiece(pieces, 1),
                                        texturePathPiece(pieces, 2));
    } else {
        material->attachTexture(path, texturePathPiece(pieces, 0), texturePathPiece(pieces, 1));
    }
}

void ObjectLoader::createMesh() {
    meshData.finalize();
    // Any other kind, including values outside MeshKind, gets a BasicMesh.
    if (kind == Textured || kind == AnimatedTexture) {
        mesh = new TexturedMesh(name, &meshData, shader, material);
    } else {
        mesh = new BasicMesh(name, &meshData, shader, material);
    }
}
