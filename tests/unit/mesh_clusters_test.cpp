#include "render/IndexRanges.h"
#include "render/MeshClusters.h"
#include "render/MeshData.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Builds a mesh triangle by triangle, every corner a vertex of its own.
class MeshFixture {
public:
    void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
        for (const glm::vec3& corner : {a, b, c}) {
            data.addVertex(nextVertex++, corner, glm::vec2(0.0f), glm::vec3(0, 1, 0), glm::vec3(0.0f),
                           glm::vec3(0.0f));
        }
    }
    // A quad counter-clockwise seen from the side it faces.
    void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // A floor facing +y at height y, one unit wide, one quad per unit of z from z0 to z1.
    void floorStrip(float y, int z0, int z1) {
        for (int z = z0; z < z1; ++z) {
            const float near = static_cast<float>(z);
            const float far = near + 1.0f;
            quad({0, y, near}, {0, y, far}, {1, y, far}, {1, y, near});
        }
    }
    MeshData& finished() {
        data.finalize();
        return data;
    }

    MeshData data;

private:
    uint32_t nextVertex = 0;
};

struct ExpectedCluster {
    uint32_t firstIndex;
    uint32_t indexCount;
    glm::vec3 axis;
};

TEST(MeshClusters, RunsInIndexOrderSplitWhereFacesTurnOrTheBoxGrowsTooLong) {
    MeshFixture mesh;
    mesh.floorStrip(0.0f, 0, 20);
    // A wall facing -x beside the floor's end: the face turns by 90 degrees.
    mesh.quad({0, 0, 20}, {0, 1, 20}, {0, 1, 19}, {0, 0, 19});
    mesh.floorStrip(0.0f, 30, 32);
    const std::vector<MeshCluster> clusters = meshClusters(mesh.finished());

    // Eight unit quads fit within the longest side (8.5); the ninth starts a new cluster.
    const std::vector<ExpectedCluster> expected = {
        {0, 48, {0, 1, 0}},   {48, 48, {0, 1, 0}},  {96, 24, {0, 1, 0}},
        {120, 6, {-1, 0, 0}}, {126, 12, {0, 1, 0}},
    };
    ASSERT_EQ(clusters.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(clusters[index].firstIndex, expected[index].firstIndex);
        EXPECT_EQ(clusters[index].indexCount, expected[index].indexCount);
        EXPECT_NEAR(glm::distance(clusters[index].coneAxis, expected[index].axis), 0.0f, 1e-6f);
        EXPECT_FLOAT_EQ(clusters[index].coneCosine, 1.0f);
    }
    EXPECT_EQ(clusters[1].bounds.min, glm::vec3(0, 0, 8));
    EXPECT_EQ(clusters[1].bounds.max, glm::vec3(1, 0, 16));
}

TEST(MeshClusters, HoldAtMostTheirShareOfTrianglesAndSkipAPartialTriangle) {
    MeshFixture mesh;
    for (uint32_t count = 0; count < clusterMostTriangles + 10; ++count) {
        mesh.triangle({0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0});
    }
    MeshData& data = mesh.finished();
    data.indexArray.push_back(0);  // a stray corner makes no triangle
    const std::vector<MeshCluster> clusters = meshClusters(data);
    ASSERT_EQ(clusters.size(), 2u);
    EXPECT_EQ(clusters[0].indexCount, 3 * clusterMostTriangles);
    EXPECT_EQ(clusters[1].firstIndex, 3 * clusterMostTriangles);
    EXPECT_EQ(clusters[1].indexCount, 30u);
}

TEST(MeshClusters, FlatClusterFacesAwayExactlyFromEyesBehindItsPlane) {
    MeshFixture mesh;
    mesh.floorStrip(2.0f, 0, 4);
    const MeshCluster cluster = meshClusters(mesh.finished()).at(0);
    struct Case {
        glm::vec3 eye;
        bool facesAway;
    };
    const std::vector<Case> cases = {
        {{0.5f, 1.0f, 2.0f}, true},     // below, under the middle
        {{40.0f, 1.9f, -30.0f}, true},  // just below the plane, far off to the side
        {{0.5f, 3.0f, 2.0f}, false},    // above: the floor is seen
        {{0.5f, 2.0f, 2.0f}, false},    // in the plane: edge-on
        {{0.5f, 1.999f, 2.0f}, false},  // within the margin below it
        {{50.0f, 2.5f, 50.0f}, false},  // above, far away
    };
    for (const Case& test : cases) {
        EXPECT_EQ(cluster.facesAwayFrom(test.eye), test.facesAway)
            << test.eye.x << ", " << test.eye.y << ", " << test.eye.z;
    }
}

TEST(MeshClusters, ACurvedClusterIsNeverSaidToFaceAwayFromAnEyeThatSeesOneOfItsFaces) {
    // A strip bent round the z axis by 40 degrees in eight steps, facing away from the axis.
    MeshFixture mesh;
    const float radius = 3.0f;
    for (int step = 0; step < 8; ++step) {
        const float a0 = glm::radians(-20.0f + 5.0f * static_cast<float>(step));
        const float a1 = a0 + glm::radians(5.0f);
        const glm::vec3 p0(radius * std::sin(a0), -radius * std::cos(a0), 0.0f);
        const glm::vec3 p1(radius * std::sin(a1), -radius * std::cos(a1), 0.0f);
        const glm::vec3 along(0.0f, 0.0f, 1.0f);
        mesh.quad(p0, p1, p1 + along, p0 + along);
    }
    const MeshData& data = mesh.finished();
    const std::vector<MeshCluster> clusters = meshClusters(data);
    ASSERT_EQ(clusters.size(), 1u);
    const MeshCluster& cluster = clusters[0];
    EXPECT_LT(cluster.coneCosine, 1.0f);

    int awayCount = 0;
    for (float x = -8.0f; x <= 8.0f; x += 0.5f) {
        for (float y = -8.0f; y <= 8.0f; y += 0.5f) {
            for (float z = -4.0f; z <= 5.0f; z += 1.5f) {
                const glm::vec3 eye(x, y, z);
                if (!cluster.facesAwayFrom(eye)) {
                    continue;
                }
                ++awayCount;
                for (size_t index = 0; index < data.indexArray.size(); index += 3) {
                    const glm::vec3 a = data.records[data.indexArray[index]].position;
                    const glm::vec3 b = data.records[data.indexArray[index + 1]].position;
                    const glm::vec3 c = data.records[data.indexArray[index + 2]].position;
                    ASSERT_GT(glm::dot(glm::cross(b - a, c - a), a - eye), 0.0f)
                        << "triangle " << index / 3 << " faces " << x << ", " << y << ", " << z;
                }
            }
        }
    }
    // Eyes towards the axis see only its backs.
    EXPECT_GT(awayCount, 100);
}

TEST(IndexRanges, JoinsRangesThatFollowEachOtherAndKeepsByteOffsets) {
    IndexRanges ranges;
    ranges.add(0, 30);
    ranges.add(30, 6);
    ranges.add(60, 12);
    ranges.add(72, 0);
    ranges.add(90, 3);
    ASSERT_EQ(ranges.rangeCount(), 3);
    EXPECT_EQ(ranges.counts()[0], 36);
    EXPECT_EQ(ranges.counts()[1], 12);
    EXPECT_EQ(ranges.counts()[2], 3);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ranges.byteOffsets()[1]), 60u * sizeof(uint32_t));
    EXPECT_EQ(reinterpret_cast<uintptr_t>(ranges.byteOffsets()[2]), 90u * sizeof(uint32_t));
    ranges.clear();
    EXPECT_TRUE(ranges.empty());
    ranges.add(0, 3);
    EXPECT_EQ(ranges.rangeCount(), 1);
}

}  // namespace
