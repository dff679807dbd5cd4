// CPU-side collector of one mesh's geometry: corners go in one at a time, one record is kept per
// distinct vertex index, and finalize lays the records out as the flat arrays the GPU upload reads.
// Owned by the ObjectLoader that fills it, or by the physics debug drawer; main thread only.
#pragma once

#include "camera/BoundingBox.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

struct VertexRecord {
    uint32_t index = 0;
    glm::vec3 position{0.0f};
    glm::vec2 texCoord{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec3 color{0.0f};
    glm::vec3 tangent{0.0f};
    glm::vec3 bitangent{0.0f};
};

class MeshData {
public:
    MeshData() = default;
    ~MeshData() = default;
    MeshData(const MeshData&) = delete;
    MeshData& operator=(const MeshData&) = delete;

    void addVertex(uint32_t index, const glm::vec3& position, const glm::vec2& texCoord,
                   const glm::vec3& normal, const glm::vec3& tangent, const glm::vec3& bitangent);
    void finalize();
    void releaseArrays();
    // Forgets everything added, the bounds included.
    void clear();

    size_t vertexCount() const { return records.size(); }
    size_t indexCount() const { return indices.size(); }

    std::vector<VertexRecord> records;
    std::vector<uint32_t> indices;
    // Flat arrays, filled by finalize; empty before it and after releaseArrays.
    std::vector<float> positions;
    std::vector<float> texCoords;
    std::vector<float> normals;
    std::vector<float> colors;
    std::vector<float> tangents;
    std::vector<float> bitangents;
    std::vector<uint32_t> indexArray;
    // Around the position of every distinct vertex added since construction or the last clear, in
    // the mesh's own space; empty before the first. What the visibility tests take as the mesh's shape.
    BoundingBox bounds = BoundingBox::empty();

private:
    // Vertex index -> position in `records`, so finding a seen vertex takes constant time.
    std::unordered_map<uint32_t, size_t> recordByIndex;
};
