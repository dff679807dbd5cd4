/*
 * Accumulates an indexed triangle mesh: every shape helper breaks its geometry into triangles and
 * hands them to addTriangle. addTriangle drops degenerate triangles, fixes their winding from the
 * vertex normals, and looks each corner up in a map so that identical vertices share one index.
 * addBox feeds addRect, and append re-feeds another builder's triangles through the same path, so
 * all output follows the same winding and sharing rules.
 */
#include "MeshBuilder.h"

#include <cmath>

namespace assetgen {

namespace {

// Threshold on the cross product's length, which is twice the triangle's area.
constexpr float kMinDoubleArea = 1e-8f;

// Outward normal and up direction of one box face; addBox derives the face's right direction from
// them.
struct BoxFaceFrame {
    BoxFace face;
    glm::vec3 normal;
    glm::vec3 up;
};

const BoxFaceFrame kBoxFaces[] = {
    {BoxFace::PosX, {1, 0, 0}, {0, 1, 0}},  {BoxFace::NegX, {-1, 0, 0}, {0, 1, 0}},
    {BoxFace::PosY, {0, 1, 0}, {0, 0, -1}}, {BoxFace::NegY, {0, -1, 0}, {0, 0, 1}},
    {BoxFace::PosZ, {0, 0, 1}, {0, 1, 0}},  {BoxFace::NegZ, {0, 0, -1}, {0, 1, 0}},
};

}  // namespace

void MeshBuilder::addTriangle(Vertex a, Vertex b, Vertex c) {
    glm::vec3 faceNormal = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(faceNormal) < kMinDoubleArea) {
        return;
    }
    // If the geometric normal opposes the summed vertex normals, swapping two corners reverses the
    // winding to match them.
    if (glm::dot(faceNormal, a.normal + b.normal + c.normal) < 0.0f) {
        std::swap(b, c);
    }
    indexList.push_back(indexOf(a));
    indexList.push_back(indexOf(b));
    indexList.push_back(indexOf(c));
}

void MeshBuilder::addRect(glm::vec3 centre, glm::vec3 halfRight, glm::vec3 halfUp, UvRect uv, int columns,
                          int rows) {
    // The normal comes from the two half axes, so swapping or negating one of them flips the side
    // the rectangle faces.
    glm::vec3 normal = glm::normalize(glm::cross(halfRight, halfUp));
    auto cornerAt = [&](int column, int row) {
        float s = static_cast<float>(column) / columns;
        float t = static_cast<float>(row) / rows;
        Vertex vertex;
        vertex.position = centre + (2.0f * s - 1.0f) * halfRight + (2.0f * t - 1.0f) * halfUp;
        vertex.normal = normal;
        // Texture coordinates run from uv.low at the centre - halfRight - halfUp corner to uv.high
        // at the opposite one.
        vertex.uv = glm::mix(uv.low, uv.high, glm::vec2(s, t));
        return vertex;
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Vertex v00 = cornerAt(column, row);
            Vertex v10 = cornerAt(column + 1, row);
            Vertex v11 = cornerAt(column + 1, row + 1);
            Vertex v01 = cornerAt(column, row + 1);
            addTriangle(v00, v10, v11);
            addTriangle(v00, v11, v01);
        }
    }
}

void MeshBuilder::addPolygon(const std::vector<glm::vec3>& corners, glm::vec3 normal,
                             const std::function<glm::vec2(glm::vec3)>& uvAt) {
    auto vertexAt = [&](size_t i) { return Vertex{corners[i], normal, uvAt(corners[i])}; };
    // Fan from corner 0, which covers a convex polygon; with fewer than three corners no triangle
    // is added.
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        addTriangle(vertexAt(0), vertexAt(i), vertexAt(i + 1));
    }
}

void MeshBuilder::addSurface(int columns, int rows, const std::function<Vertex(float s, float t)>& pointAt) {
    auto at = [&](int column, int row) {
        return pointAt(static_cast<float>(column) / columns, static_cast<float>(row) / rows);
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Vertex v00 = at(column, row);
            Vertex v10 = at(column + 1, row);
            Vertex v11 = at(column + 1, row + 1);
            Vertex v01 = at(column, row + 1);
            addTriangle(v00, v10, v11);
            addTriangle(v00, v11, v01);
        }
    }
}

void MeshBuilder::addBox(glm::vec3 low, glm::vec3 high, bool inward,
                         const std::function<UvRect(BoxFace)>& uvOf,
                         const std::function<bool(BoxFace)>& include) {
    glm::vec3 centre = 0.5f * (low + high);
    glm::vec3 half = 0.5f * (high - low);
    for (const BoxFaceFrame& frame : kBoxFaces) {
        if (include && !include(frame.face)) {
            continue;
        }
        // For PosX, cross(+y, +x) gives right = -z, and cross(-z, +y) is +x again, so addRect
        // faces outward; negating right for inward boxes flips every face.
        glm::vec3 right = glm::cross(frame.up, frame.normal);
        if (inward) {
            right = -right;
        }
        // The dot products pick the half extent along each axis: for low (-1, -2, -3) and high (1,
        // 2, 3), the PosX face is centred at (1, 0, 0) with halfRight (0, 0, -3) and halfUp (0, 2,
        // 0).
        glm::vec3 faceCentre = centre + frame.normal * glm::dot(glm::abs(frame.normal), half);
        glm::vec3 halfRight = right * glm::dot(glm::abs(right), half);
        glm::vec3 halfUp = frame.up * glm::dot(glm::abs(frame.up), half);
        addRect(faceCentre, halfRight, halfUp, uvOf(frame.face));
    }
}

void MeshBuilder::append(const MeshBuilder& other, const glm::mat4& transform) {
    // Normals use the inverse transpose so they stay perpendicular to surfaces under non-uniform
    // scale, and are renormalised afterwards.
    glm::mat3 normalTransform = glm::transpose(glm::inverse(glm::mat3(transform)));
    auto moved = [&](uint32_t index) {
        Vertex vertex = other.vertexList[index];
        vertex.position = glm::vec3(transform * glm::vec4(vertex.position, 1.0f));
        vertex.normal = glm::normalize(normalTransform * vertex.normal);
        return vertex;
    };
    for (size_t i = 0; i + 2 < other.indexList.size(); i += 3) {
        // Going through addTriangle again merges vertices with this builder's own and re-derives
        // winding from the moved normals, so a mirroring transform still yields correctly wound
        // triangles.
        addTriangle(moved(other.indexList[i]), moved(other.indexList[i + 1]), moved(other.indexList[i + 2]));
    }
}

uint32_t MeshBuilder::indexOf(const Vertex& vertex) {
    // Vertices match only when all eight floats are exactly equal, so corners shared by faces with
    // different normals or uv stay separate.
    std::array<float, 8> key = {vertex.position.x, vertex.position.y, vertex.position.z, vertex.normal.x,
                                vertex.normal.y,   vertex.normal.z,   vertex.uv.x,       vertex.uv.y};
    auto found = lookup.find(key);
    if (found != lookup.end()) {
        return found->second;
    }
    uint32_t index = static_cast<uint32_t>(vertexList.size());
    vertexList.push_back(vertex);
    lookup.emplace(key, index);
    return index;
}

}  // namespace assetgen
