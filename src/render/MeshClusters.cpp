#include "render/MeshClusters.h"

#include "render/MeshData.h"

#include <algorithm>
#include <cmath>

namespace {

// A triangle joins the cluster only while its face turns at most this far from the cluster's first.
const float widestTurnCosine = std::cos(glm::radians(45.0f));
// Back-face culling by the cone must be certain: a triangle nearly edge-on to the eye is kept.
constexpr float facingMargin = 0.01f;

struct Triangle {
    glm::vec3 corners[3];
    glm::vec3 normal;  // zero for a triangle without area
};

Triangle triangleAt(const MeshData& data, size_t firstIndex) {
    Triangle triangle{};
    for (size_t corner = 0; corner < 3; ++corner) {
        triangle.corners[corner] = data.records[data.indexArray[firstIndex + corner]].position;
    }
    const glm::vec3 winding =
        glm::cross(triangle.corners[1] - triangle.corners[0], triangle.corners[2] - triangle.corners[0]);
    const float length = glm::length(winding);
    triangle.normal = length > 0.0f ? winding / length : glm::vec3(0.0f);
    return triangle;
}

bool fitsBox(BoundingBox box, const Triangle& triangle) {
    for (const glm::vec3& corner : triangle.corners) {
        box.include(corner);
    }
    const glm::vec3 size = box.max - box.min;
    return std::max({size.x, size.y, size.z}) <= clusterLongestSide;
}

// The cone around the mean of the face normals, and the corners' least height along it.
void closeCluster(MeshCluster& cluster, const MeshData& data, const glm::vec3& normalSum) {
    const float sumLength = glm::length(normalSum);
    if (sumLength == 0.0f) {
        return;
    }
    cluster.coneAxis = normalSum / sumLength;
    cluster.coneCosine = 1.0f;
    cluster.lowestAlongAxis = INFINITY;
    for (uint32_t index = cluster.firstIndex; index < cluster.firstIndex + cluster.indexCount; index += 3) {
        const Triangle triangle = triangleAt(data, index);
        if (triangle.normal != glm::vec3(0.0f)) {
            cluster.coneCosine = std::min(cluster.coneCosine, glm::dot(triangle.normal, cluster.coneAxis));
        }
        for (const glm::vec3& corner : triangle.corners) {
            cluster.lowestAlongAxis = std::min(cluster.lowestAlongAxis, glm::dot(corner, cluster.coneAxis));
        }
    }
}

}  // namespace

bool MeshCluster::facesAwayFrom(const glm::vec3& eye) const {
    if (coneCosine <= 0.0f) {
        return false;
    }
    // Every corner lies at least `height` beyond the eye along the axis and at most `reach` from it,
    // and every face normal within the cone: each face is seen from behind by at least the margin.
    const float height = lowestAlongAxis - glm::dot(eye, coneAxis);
    if (height <= 0.0f) {
        return false;
    }
    float reachSquared = 0.0f;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 offset = bounds.corner(corner) - eye;
        reachSquared = std::max(reachSquared, glm::dot(offset, offset));
    }
    const float coneSine = std::sqrt(std::max(0.0f, 1.0f - coneCosine * coneCosine));
    return coneCosine * height - coneSine * std::sqrt(reachSquared) > facingMargin;
}

std::vector<MeshCluster> meshClusters(const MeshData& data) {
    std::vector<MeshCluster> clusters;
    MeshCluster current;
    glm::vec3 firstNormal(0.0f);
    glm::vec3 normalSum(0.0f);
    const auto finish = [&] {
        if (current.indexCount > 0) {
            closeCluster(current, data, normalSum);
            clusters.push_back(current);
        }
    };
    const size_t wholeTriangles = data.indexArray.size() / 3 * 3;
    for (size_t index = 0; index < wholeTriangles; index += 3) {
        const Triangle triangle = triangleAt(data, index);
        const bool turnsAway = firstNormal != glm::vec3(0.0f) && triangle.normal != glm::vec3(0.0f) &&
                               glm::dot(triangle.normal, firstNormal) < widestTurnCosine;
        if (current.indexCount > 0 && (current.indexCount / 3 >= clusterMostTriangles || turnsAway ||
                                       !fitsBox(current.bounds, triangle))) {
            finish();
            current = MeshCluster{};
            firstNormal = glm::vec3(0.0f);
            normalSum = glm::vec3(0.0f);
        }
        if (current.indexCount == 0) {
            current.firstIndex = static_cast<uint32_t>(index);
        }
        current.indexCount += 3;
        for (const glm::vec3& corner : triangle.corners) {
            current.bounds.include(corner);
        }
        if (firstNormal == glm::vec3(0.0f)) {
            firstNormal = triangle.normal;
        }
        normalSum += triangle.normal;
    }
    finish();
    return clusters;
}
