/*
 * Tests MeshData, which gathers corners through addVertex. The first corner with a given index
 * makes a record; a repeat only appends the corner and adds its tangent and bitangent to that
 * record. finalize sorts the records by index and flattens them into per-record float arrays, and
 * makes indexArray point each corner at its record's array slot. The bounds grow only when a new
 * record is made. clear empties everything, and releaseArrays drops only the flat arrays.
 * meshPartBounds from MeshBounds is checked last, giving one box per connected group of triangles.
 */
#include "render/MeshData.h"
#include "render/MeshBounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

const glm::vec2 noUv(0.0f);
const glm::vec3 zero(0.0f);

// Every corner gets a zero texture coordinate and a +z normal, so the tests vary only position,
// index and the tangent frame.
void addCorner(MeshData& data, uint32_t index, glm::vec3 position, glm::vec3 tangent = glm::vec3(0.0f),
               glm::vec3 bitangent = glm::vec3(0.0f)) {
    data.addVertex(index, position, noUv, glm::vec3(0, 0, 1), tangent, bitangent);
}

TEST(MeshData, SharedCornersKeepFirstAttributesAndSumTangents) {
    MeshData data;
    addCorner(data, 0, {1, 0, 0}, {1, 0, 0}, {0, 1, 0});
    addCorner(data, 1, {0, 1, 0}, {1, 0, 0}, {0, 1, 0});
    addCorner(data, 2, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    // A repeat of index 0 whose position, texture coordinate and normal all differ: only its
    // tangent (0,2,0) and bitangent (0,0,3) count, so the record ends at tangent (1,2,0) and
    // bitangent (0,1,3).
    data.addVertex(0, {9, 9, 9}, {0.5f, 0.5f}, {1, 0, 0}, {0, 2, 0}, {0, 0, 3});
    addCorner(data, 2, {0, 0, 1}, {0.5f, 0, 0}, zero);
    addCorner(data, 3, {1, 1, 0});

    // vertexCount counts distinct indices (0 to 3, so 4), and indexCount counts every corner added
    // (6).
    EXPECT_EQ(data.vertexCount(), 4u);
    EXPECT_EQ(data.indexCount(), 6u);
    data.finalize();
    ASSERT_EQ(data.positions.size(), 12u);
    ASSERT_EQ(data.indexArray.size(), 6u);
    EXPECT_EQ(data.indexArray, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));

    const VertexRecord& first = data.records[0];
    EXPECT_EQ(first.position, glm::vec3(1, 0, 0));
    EXPECT_EQ(first.texCoord, glm::vec2(0, 0));
    EXPECT_EQ(first.normal, glm::vec3(0, 0, 1));
    EXPECT_EQ(first.tangent, glm::vec3(1, 2, 0));
    EXPECT_EQ(first.bitangent, glm::vec3(0, 1, 3));
    EXPECT_EQ(data.records[2].tangent, glm::vec3(1.5f, 0, 0));
    // The flat arrays hold three floats per record, so tangents[6] is the x of record 2, which is
    // 1 + 0.5.
    EXPECT_EQ(data.tangents[0], 1.0f);
    EXPECT_EQ(data.tangents[1], 2.0f);
    EXPECT_EQ(data.bitangents[2], 3.0f);
    EXPECT_EQ(data.tangents[6], 1.5f);
}

TEST(MeshData, BoundsAreTheTightBoxAroundTheDistinctVertices) {
    MeshData data;
    EXPECT_TRUE(data.bounds.isEmpty());
    addCorner(data, 0, {2, 3, 4});
    EXPECT_FALSE(data.bounds.isEmpty());
    EXPECT_EQ(data.bounds.min, glm::vec3(2, 3, 4));
    EXPECT_EQ(data.bounds.max, glm::vec3(2, 3, 4));
    addCorner(data, 1, {5, 1, 8});
    addCorner(data, 2, {3, -2, 6});
    // Index 1 already has a record, so this position never reaches the bounds or the record.
    addCorner(data, 1, {50, 50, 50});  // seen before: ignored for the bounds

    // Not stretched to the origin: a model lying wholly at positive x starts at its own least x.
    EXPECT_EQ(data.bounds.min, glm::vec3(2, -2, 4));
    EXPECT_EQ(data.bounds.max, glm::vec3(5, 3, 8));
    for (const VertexRecord& record : data.records) {
        EXPECT_EQ(glm::clamp(record.position, data.bounds.min, data.bounds.max), record.position);
    }
}

TEST(MeshData, FinalizeSortsRecordsByIndex) {
    MeshData data;
    addCorner(data, 2, {2, 0, 0});
    addCorner(data, 0, {0, 0, 0});
    addCorner(data, 1, {1, 0, 0});
    data.finalize();

    EXPECT_EQ(data.positions, (std::vector<float>{0, 0, 0, 1, 0, 0, 2, 0, 0}));
    // With indices 0 to 2 and no gaps, each slot equals its index, so the corners keep their order
    // 2, 0, 1.
    EXPECT_EQ(data.indexArray, (std::vector<uint32_t>{2, 0, 1}));
    EXPECT_EQ(data.texCoords.size(), 6u);
    EXPECT_EQ(data.normals.size(), 9u);
    // Colors are never passed in, yet finalize still writes three zeros for each record.
    EXPECT_EQ(data.colors, std::vector<float>(9, 0.0f));

    // Lookups keep working after the sort moved the records.
    addCorner(data, 2, {7, 7, 7}, {0, 0, 1});
    data.finalize();
    EXPECT_EQ(data.records[2].tangent, glm::vec3(0, 0, 1));
    EXPECT_EQ(data.records[2].position, glm::vec3(2, 0, 0));
    EXPECT_EQ(data.positions.size(), 9u);
    EXPECT_EQ(data.indexArray, (std::vector<uint32_t>{2, 0, 1, 2}));
}

TEST(MeshData, CornersPointAtArraySlotsWhenIndicesHaveGaps) {
    MeshData data;
    addCorner(data, 9, {9, 0, 0});
    addCorner(data, 4, {4, 0, 0});
    addCorner(data, 7, {7, 0, 0});
    addCorner(data, 4, {4, 0, 0});
    data.finalize();

    ASSERT_EQ(data.vertexCount(), 3u);
    // Indices 4, 7 and 9 sort into slots 0, 1 and 2, so the corners 9, 4, 7, 4 become 2, 0, 1, 0.
    EXPECT_EQ(data.indexArray, (std::vector<uint32_t>{2, 0, 1, 0}));
    for (size_t corner = 0; corner < data.indices.size(); ++corner) {
        // Each position's x was set to its index, so this checks that each corner's slot leads
        // back to the index it was added with.
        EXPECT_EQ(data.positions[3 * data.indexArray[corner]], static_cast<float>(data.indices[corner]));
    }
}

TEST(MeshData, ClearThenNewCornersHoldOnlyTheNewOnes) {
    MeshData data;
    for (uint32_t i = 0; i < 4; ++i) {
        addCorner(data, i, glm::vec3(float(i) + 10.0f));
    }
    data.finalize();
    data.clear();
    EXPECT_TRUE(data.positions.empty());
    EXPECT_TRUE(data.indexArray.empty());
    EXPECT_EQ(data.vertexCount(), 0u);
    EXPECT_TRUE(data.bounds.isEmpty());

    addCorner(data, 0, {1, 2, 3});
    addCorner(data, 1, {4, 5, 6});
    data.finalize();
    EXPECT_EQ(data.positions, (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(data.indexArray, (std::vector<uint32_t>{0, 1}));
    EXPECT_EQ(data.bounds.min, glm::vec3(1, 2, 3));
    EXPECT_EQ(data.bounds.max, glm::vec3(4, 5, 6));
}

TEST(MeshData, ReleaseArraysKeepsRecordsAndCorners) {
    MeshData data;
    addCorner(data, 0, {1, 0, 0});
    data.finalize();
    data.releaseArrays();
    EXPECT_TRUE(data.positions.empty());
    EXPECT_TRUE(data.tangents.empty());
    EXPECT_TRUE(data.indexArray.empty());
    EXPECT_EQ(data.vertexCount(), 1u);
    EXPECT_EQ(data.indexCount(), 1u);
}

// The index map must give the same records as searching them one by one.
TEST(MeshData, LookupMatchesALinearSearch) {
    // A fixed seed makes the 3000 corners, spread over 200 indices, the same on every run.
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> pick(0, 199);
    MeshData data;
    std::vector<VertexRecord> expected;
    for (int corner = 0; corner < 3000; ++corner) {
        const uint32_t index = pick(random);
        const glm::vec3 position(float(corner), float(index), 0.0f);
        const glm::vec3 tangent(1.0f, float(corner % 3), 0.0f);
        addCorner(data, index, position, tangent, -tangent);
        // The expected records are kept in first-seen order, and so are the real ones, since
        // finalize is never called here.
        auto found = std::find_if(expected.begin(), expected.end(),
                                  [&](const VertexRecord& r) { return r.index == index; });
        if (found == expected.end()) {
            expected.push_back(VertexRecord{index, position, noUv, {0, 0, 1}, zero, tangent, -tangent});
        } else {
            found->tangent += tangent;
            // The bitangent was passed as -tangent, so the sum goes down by the tangent.
            found->bitangent -= tangent;
        }
    }
    ASSERT_EQ(data.records.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(data.records[i].index, expected[i].index);
        EXPECT_EQ(data.records[i].position, expected[i].position);
        EXPECT_EQ(data.records[i].tangent, expected[i].tangent);
        EXPECT_EQ(data.records[i].bitangent, expected[i].bitangent);
    }
}

TEST(MeshBounds, WholeMeshAndEachConnectedPart) {
    MeshData data;
    // Two quads sharing an edge, then a triangle apart; vertex indices need not follow the parts.
    const std::vector<std::pair<uint32_t, glm::vec3>> corners = {
        {0, {-3, 1, 0}}, {1, {-1, 1, 0}}, {2, {-1, 2, 0}}, {0, {-3, 1, 0}}, {2, {-1, 2, 0}}, {3, {-3, 2, 0}},
        {1, {-1, 1, 0}}, {9, {0, 1, 1}},  {2, {-1, 2, 0}}, {5, {4, -2, 7}}, {4, {5, -2, 7}}, {6, {5, -1, 8}},
    };
    // The triangles are (0,1,2), (0,2,3), (1,9,2) and (5,4,6). The third shares vertices 1 and 2
    // with the first two, so it joins their part and stretches that part's box to (0,2,1).
    for (const auto& [index, position] : corners) {
        addCorner(data, index, position);
    }
    data.finalize();

    EXPECT_EQ(data.bounds.min, glm::vec3(-3, -2, 0));
    EXPECT_EQ(data.bounds.max, glm::vec3(5, 2, 8));
    const std::vector<BoundingBox> parts = meshPartBounds(data);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].min, glm::vec3(-3, 1, 0));
    EXPECT_EQ(parts[0].max, glm::vec3(0, 2, 1));
    EXPECT_EQ(parts[1].min, glm::vec3(4, -2, 7));
    // The last triangle shares no index with the others and forms the second part on its own.
    EXPECT_EQ(parts[1].max, glm::vec3(5, -1, 8));
}

}  // namespace
