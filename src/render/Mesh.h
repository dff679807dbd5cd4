// Indexed triangle geometry in GPU buffers, drawn with one Shader and one Material under a model
// matrix the caller supplies, whole or in the parts of its clusters a caller keeps. Created and
// deleted by the ObjectLoader that imported it; shader, material and data are borrowed. GL work
// only while the game's context is current.
#pragma once

#include "camera/BoundingBox.h"
#include "render/MeshClusters.h"

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class IndexRanges;
class Shader;
class Material;
class MeshData;

class Mesh {
public:
    Mesh(const std::string& name, MeshData* data, Shader* shader, Material* material);
    virtual ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // The whole mesh, or only `parts` of its index array; nothing without a shader.
    void draw(const glm::mat4& model, const IndexRanges* parts = nullptr);

    // "<name> <n>" with n counting up from 1 on every call; never reset.
    std::string instanceName();

    Shader* shader;
    Material* material;
    MeshData* data;
    std::vector<BoundingBox> partBounds;  // around each connected part, in the mesh's own space
    std::vector<MeshCluster> clusters;
    GLuint positionBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint vertexArray = 0;
    std::string name;
    int32_t instanceCount = 0;

protected:
    // Binds the program, the model matrix, the material and the vertex array for a draw; false
    // when there is nothing to draw with.
    virtual bool bindForDrawing(const glm::mat4& model) = 0;
};

// Untextured: positions only, drawn in the material's flat diffuse colour.
class BasicMesh : public Mesh {
public:
    BasicMesh(const std::string& name, MeshData* data, Shader* shader, Material* material);

protected:
    bool bindForDrawing(const glm::mat4& model) override;
};

// Positions, normals, UVs and a tangent frame, a diffuse texture (or an animated sequence) and a normal map.
class TexturedMesh : public Mesh {
public:
    TexturedMesh(const std::string& name, MeshData* data, Shader* shader, Material* material);
    ~TexturedMesh() override;

    GLuint uvBuffer = 0;
    GLuint normalBuffer = 0;
    GLuint tangentBuffer = 0;
    GLuint bitangentBuffer = 0;
    int32_t frameIndex = 0;
    double frameTimer = 0.0;  // seconds towards the next animation frame

protected:
    bool bindForDrawing(const glm::mat4& model) override;
};

// Seconds each frame of an animated texture stays on screen.
constexpr double textureFrameSeconds = 0.15;

// One draw's worth of texture animation: with two or more frames, adds deltaT to the timer and
// moves on by at most one frame once the timer passes textureFrameSeconds.
void advanceTextureAnimation(int32_t& frameIndex, double& frameTimer, size_t frameCount, double deltaT);
