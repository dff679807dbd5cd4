// One imported model: reads a model file through Assimp (or builds a flat primitive), collects its
// corners into a MeshData, creates its Material and a BasicMesh or TexturedMesh over both.
// Owned by the level or the head-up display; build and destroy it while the GL context is current.
#pragma once

#include "render/MeshData.h"

#include <cstdint>
#include <string>

class Material;
class Mesh;
class Shader;
struct aiMaterial;
struct aiMesh;
struct aiNode;
struct aiScene;

enum MeshKind : int32_t { Textured = 0, Plain = 1, AnimatedTexture = 3 };
enum PrimitiveShape : int32_t { Quad = 0, Triangle = 1 };

class ObjectLoader {
public:
    // Imports the file; an unreadable file ends the process with "Failed to read File: ".
    ObjectLoader(const char* path, Shader* shader, int kind, std::string name);
    // A flat primitive in the z = 0 plane with the default material, drawn as a BasicMesh.
    ObjectLoader(int shape, Shader* shader, std::string name);
    // Deletes the mesh, then releases the mesh data, then deletes the material.
    ~ObjectLoader();
    ObjectLoader(const ObjectLoader&) = delete;
    ObjectLoader& operator=(const ObjectLoader&) = delete;

    Mesh* mesh = nullptr;
    Shader* shader;
    int kind;
    Material* material = nullptr;
    std::string name;
    MeshData meshData;

private:
    void processNode(const aiScene& scene, const aiNode& node, uint32_t& indexOffset);
    void processMesh(const aiMesh& source, uint32_t indexOffset);
    void importMaterial(const aiScene& scene);
    void attachDiffuseTexture(const aiMaterial& source);
    void createMesh();
};
