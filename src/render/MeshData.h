// CPU-side collector of one mesh's geometry: corners go in one at a time, one record is kept per
// distinct vertex index, and finalize lays the records out as the flat arrays the GPU upload reads.
// Owned by the ObjectLoader that fills it, or by the physics debug drawer; main thread only.
#pragma once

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

// The six extreme points of everything added; each keeps only the coordinate its name says.
struct BoundingPoints {
    std::vector<glm::vec3> cachedPoints;
    glm::vec3 maxY{0.0f};
    glm::vec3 minY{0.0f};
    glm::vec3 minZ{0.0f};
    glm::vec3 maxZ{0.0f};
    glm::vec3 maxX{0.0f};
    glm::vec3 minX{0.0f};

    // Filled once on first use (maxZ, minZ, minX, maxX, maxY, minY) and never refreshed.
    std::vector<glm::vec3> points();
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
    void clear();
    BoundingPoints boundingPoints() const { return bounds; }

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
    BoundingPoints bounds;

private:
    // Vertex index -> position in `records`, so finding a seen vertex takes constant time.
    std::unordered_map<uint32_t, size_t> recordByIndex;
};
