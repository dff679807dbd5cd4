/*
 * Holds the GPU side of a mesh: vertex buffers, an index buffer and a vertex array object that
 * records their bindings. BasicMesh uploads positions only and draws with the plain material
 * uniforms. TexturedMesh adds normals, UVs, tangents and bitangents, the full material uniforms
 * and two texture units. `draw` lets the subclass bind program, model matrix, material and vertex
 * array, then issues one glDrawElements over the whole index array or one glMultiDrawElements over
 * chosen ranges. It calls meshDrawWatcher around the draw when one is set and counts the work in
 * drawCounts.
 */
#include "render/Mesh.h"

#include "core/FrameState.h"
#include "render/DrawCounts.h"
#include "render/IndexRanges.h"
#include "render/Material.h"
#include "render/MeshBounds.h"
#include "render/MeshData.h"
#include "render/Shader.h"
#include "render/Texture.h"

namespace {

GLuint filledBuffer(GLenum target, const void* data, size_t bytes) {
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), data, GL_STATIC_DRAW);
    // Unbinds the target so filling a buffer never disturbs whichever vertex array is bound.
    glBindBuffer(target, 0);
    return buffer;
}

GLuint floatBuffer(const std::vector<float>& values) {
    return filledBuffer(GL_ARRAY_BUFFER, values.data(), values.size() * sizeof(float));
}

// The null pointer is an offset into the array buffer bound just above. The bound vertex array
// records that buffer for this attribute.
void bindAttribute(GLuint program, const char* attribute, GLuint buffer, GLint components) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLint location = glGetAttribLocation(program, attribute);
    glEnableVertexAttribArray(static_cast<GLuint>(location));
    glVertexAttribPointer(static_cast<GLuint>(location), components, GL_FLOAT, GL_FALSE, 0, nullptr);
}

void deleteBuffer(GLuint& buffer) {
    if (buffer != 0) {
        glDeleteBuffers(1, &buffer);
    }
    // Zeroing the name makes a second call do nothing.
    buffer = 0;
}

void setModelMatrix(GLuint program, const glm::mat4& model) {
    drawCounts.uniformUploads += 1;
    glUniformMatrix4fv(glGetUniformLocation(program, "modelMatrix"), 1, GL_FALSE, &model[0][0]);
}

}  // namespace

Mesh::Mesh(const std::string& name, MeshData* data, Shader* shader, Material* material)
    : shader(shader),
      material(material),
      data(data),
      partBounds(data != nullptr ? meshPartBounds(*data) : std::vector<BoundingBox>{}),
      clusters(data != nullptr ? meshClusters(*data) : std::vector<MeshCluster>{}),
      name(name) {}

Mesh::~Mesh() {
    // Names that were never created need no GL call, so a mesh built without a shader needs no context.
    deleteBuffer(positionBuffer);
    deleteBuffer(indexBuffer);
    if (vertexArray != 0) {
        glDeleteVertexArrays(1, &vertexArray);
    }
}

// The counter goes up before it is used, so the first instance gets the suffix " 1".
std::string Mesh::instanceName() { return name + " " + std::to_string(++instanceCount); }

void Mesh::draw(const glm::mat4& model, const IndexRanges* parts) {
    if (!bindForDrawing(model)) {
        return;
    }
    if (meshDrawWatcher != nullptr) {
        meshDrawWatcher->beforeDraw(*this);
    }
    // A null `parts` draws every index. An empty one draws nothing, but the vertex array is still
    // unbound below.
    if (parts == nullptr) {
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(data->indexCount()), GL_UNSIGNED_INT, nullptr);
        // Triangles are counted as indices / 3, so 36 indices count as 12.
        drawCounts.countDraw(1, data->indexCount() / 3);
    } else if (!parts->empty()) {
        glMultiDrawElements(GL_TRIANGLES, parts->counts(), GL_UNSIGNED_INT, parts->byteOffsets(),
                            parts->rangeCount());
        drawCounts.countDraw(static_cast<uint64_t>(parts->rangeCount()), parts->indexCount() / 3);
    }
    if (meshDrawWatcher != nullptr) {
        meshDrawWatcher->afterDraw(*this);
    }
    glBindVertexArray(0);
    drawCounts.vertexArrayBinds += 1;
}

BasicMesh::BasicMesh(const std::string& name, MeshData* data, Shader* shader, Material* material)
    : Mesh(name, data, shader, material) {
    if (shader == nullptr) {
        return;
    }
    glUseProgram(shader->program);
    positionBuffer = floatBuffer(data->positions);
    indexBuffer = filledBuffer(GL_ELEMENT_ARRAY_BUFFER, data->indexArray.data(),
                               data->indexArray.size() * sizeof(uint32_t));
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    bindAttribute(shader->program, "position", positionBuffer, 3);
    // The element buffer binding is stored in the vertex array only while that array is bound.
    // Unbinding the array before unbinding the buffer keeps that binding for the draws.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool BasicMesh::bindForDrawing(const glm::mat4& model) {
    if (shader == nullptr) {
        return false;
    }
    glUseProgram(shader->program);
    setModelMatrix(shader->program, model);
    material->uploadPlain(*shader);
    glBindVertexArray(vertexArray);
    drawCounts.programBinds += 1;
    drawCounts.vertexArrayBinds += 1;
    return true;
}

TexturedMesh::TexturedMesh(const std::string& name, MeshData* data, Shader* shader, Material* material)
    : Mesh(name, data, shader, material) {
    // Without a program there are no attributes to bind; such a mesh draws nothing.
    if (shader == nullptr) {
        return;
    }
    const GLuint program = shader->program;
    // The program must be current for the two sampler glUniform1i calls below.
    glUseProgram(program);
    positionBuffer = floatBuffer(data->positions);
    indexBuffer = filledBuffer(GL_ELEMENT_ARRAY_BUFFER, data->indexArray.data(),
                               data->indexArray.size() * sizeof(uint32_t));
    normalBuffer = floatBuffer(data->normals);
    uvBuffer = floatBuffer(data->texCoords);
    tangentBuffer = floatBuffer(data->tangents);
    bitangentBuffer = floatBuffer(data->bitangents);

    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    bindAttribute(program, "position", positionBuffer, 3);
    bindAttribute(program, "normal", normalBuffer, 3);
    bindAttribute(program, "uv", uvBuffer, 2);
    bindAttribute(program, "tangents", tangentBuffer, 3);
    bindAttribute(program, "bitangents", bitangentBuffer, 3);
    // The diffuse texture is read from unit 0 and the normal map from unit 1, matching the binds
    // in bindForDrawing.
    glUniform1i(glGetUniformLocation(program, "tex"), 0);
    glUniform1i(glGetUniformLocation(program, "normalMap"), 1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBindVertexArray(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

TexturedMesh::~TexturedMesh() {
    deleteBuffer(uvBuffer);
    deleteBuffer(normalBuffer);
    deleteBuffer(tangentBuffer);
    deleteBuffer(bitangentBuffer);
}

bool TexturedMesh::bindForDrawing(const glm::mat4& model) {
    if (shader == nullptr) {
        return false;
    }
    glUseProgram(shader->program);
    setModelMatrix(shader->program, model);
    material->upload(*shader);
    glBindVertexArray(vertexArray);
    drawCounts.programBinds += 1;
    drawCounts.vertexArrayBinds += 1;

    const std::vector<Texture*>& frames = material->textures;
    // Each mesh keeps its own frame and timer, so two meshes sharing a material can show different
    // frames.
    advanceTextureAnimation(frameIndex, frameTimer, frames.size(), frameState.deltaT);
    // An empty list or a failed load leaves a gap; the stand-ins keep the draw going.
    const Texture* diffuse = static_cast<size_t>(frameIndex) < frames.size() ? frames[frameIndex] : nullptr;
    const Texture* normalMap = material->normalMap;
    // Resolved before binding: making a stand-in uses texture unit 0 itself.
    const GLuint diffuseName = (diffuse != nullptr ? *diffuse : fallbackDiffuseTexture()).glName;
    const GLuint normalMapName = (normalMap != nullptr ? *normalMap : fallbackNormalMap()).glName;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, diffuseName);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, normalMapName);
    drawCounts.textureBinds += 2;
    return true;
}

// Advances at most one frame per call, even when `deltaT` spans several frame periods. With 3
// frames, frame 2 wraps to 0.
void advanceTextureAnimation(int32_t& frameIndex, double& frameTimer, size_t frameCount, double deltaT) {
    // No texture or a single texture never advances, and the index stays 0.
    if (frameCount <= 1) {
        return;
    }
    frameTimer += deltaT;
    if (frameTimer > textureFrameSeconds) {
        ++frameIndex;
        frameTimer -= textureFrameSeconds;
        if (static_cast<size_t>(frameIndex) >= frameCount) {
            frameIndex = 0;
        }
    }
}
