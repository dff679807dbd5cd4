// Pieces of a mesh that can be culled apart: runs of whole triangles that lie together and face
// about the same way, each with its box and the cone of its faces' normals, worked out once when the
// mesh is loaded. The runs are taken in the index array's own order, so drawing the kept ones leaves
// the order of the triangles, and with it the picture, as drawing the whole mesh would. Plain
// arithmetic on a finalised MeshData, no GL; the Mesh keeps its clusters.
#pragma once

#include "camera/BoundingBox.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

class MeshData;

struct MeshCluster {
    uint32_t firstIndex = 0;  // into the index array, a multiple of 3
    uint32_t indexCount = 0;
    BoundingBox bounds = BoundingBox::empty();  // in the mesh's own space
    // Every face normal (from the triangle's winding, so the side the GL counts as front) lies
    // within the cone around `coneAxis`; coneCosine <= 0 when the cone is too wide to cull by.
    glm::vec3 coneAxis{0.0f, 0.0f, 1.0f};
    float coneCosine = -1.0f;
    // The least height of the cluster's corners along the cone's axis.
    float lowestAlongAxis = 0.0f;

    // True only when every triangle shows its back to an eye at `eye`, in the mesh's own space,
    // so that back-face culling would drop each of them anyway.
    bool facesAwayFrom(const glm::vec3& eye) const;
};

// The most triangles in one cluster, and the longest side of its box in the mesh's units.
constexpr uint32_t clusterMostTriangles = 256;
// A corridor panel row, 8.1 across, fits one cluster.
constexpr float clusterLongestSide = 8.5f;

// The clusters of `data`'s triangles in index order, together covering every triangle once.
std::vector<MeshCluster> meshClusters(const MeshData& data);
