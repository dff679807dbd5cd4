// Collects the triangles of one model: positions, per-vertex normals and texture coordinates.
// Owned by a model builder while it runs; read by the Collada writer afterwards.
// Winding follows the normals: every triangle is counter-clockwise seen from the side they point to.
#pragma once

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace assetgen {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};
    glm::vec2 uv{0.0f};
};

// A rectangle of texture space; u runs along a face's right direction, v along its up direction.
struct UvRect {
    glm::vec2 low{0.0f, 0.0f};
    glm::vec2 high{1.0f, 1.0f};
};

enum class BoxFace { PosX, NegX, PosY, NegY, PosZ, NegZ };

class MeshBuilder {
public:
    // Adds one triangle, reordering its corners so that it is counter-clockwise seen from the side
    // its normals point to. Triangles without area are dropped.
    void addTriangle(Vertex a, Vertex b, Vertex c);

    // Flat rectangle centre +- halfRight +- halfUp facing cross(halfRight, halfUp), cut into
    // columns x rows cells.
    void addRect(glm::vec3 centre, glm::vec3 halfRight, glm::vec3 halfUp, UvRect uv, int columns = 1,
                 int rows = 1);

    // Flat convex polygon, corners in order round its edge; normal and texture mapping given.
    void addPolygon(const std::vector<glm::vec3>& corners, glm::vec3 normal,
                    const std::function<glm::vec2(glm::vec3)>& uvAt);

    // Grid of columns x rows quads over a parametric surface; s and t run from 0 to 1.
    void addSurface(int columns, int rows, const std::function<Vertex(float s, float t)>& pointAt);

    // Axis-aligned box. Outward faces for solid objects, inward ones for rooms; faces for which
    // include returns false are left out. Side faces have +y up, the top has -z up, the bottom +z.
    void addBox(glm::vec3 low, glm::vec3 high, bool inward, const std::function<UvRect(BoxFace)>& uvOf,
                const std::function<bool(BoxFace)>& include = nullptr);

    // Copies every triangle of another builder, transformed.
    void append(const MeshBuilder& other, const glm::mat4& transform);

    const std::vector<Vertex>& vertices() const { return vertexList; }
    const std::vector<uint32_t>& indices() const { return indexList; }
    size_t triangleCount() const { return indexList.size() / 3; }

private:
    uint32_t indexOf(const Vertex& vertex);

    std::vector<Vertex> vertexList;
    std::vector<uint32_t> indexList;
    std::map<std::array<float, 8>, uint32_t> lookup;
};

}  // namespace assetgen
