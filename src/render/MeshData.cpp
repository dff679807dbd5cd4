/*
 * Collects corners through addVertex, keeping one record per distinct vertex index plus every
 * corner's index in order; finalize sorts the records by index and lays them out as flat float
 * arrays and an index array of record slots.
 */
#include "render/MeshData.h"

#include <algorithm>

void MeshData::addVertex(uint32_t index, const glm::vec3& position, const glm::vec2& texCoord,
                         const glm::vec3& normal, const glm::vec3& tangent, const glm::vec3& bitangent) {
    indices.push_back(index);

    // A repeated index adds its tangent and bitangent to the stored sums without normalising them;
    // its other attributes, and its position for the bounds, come from the first sighting only.
    const auto seen = recordByIndex.find(index);
    if (seen != recordByIndex.end()) {
        VertexRecord& record = records[seen->second];
        record.tangent += tangent;
        record.bitangent += bitangent;
        return;
    }

    bounds.include(position);
    recordByIndex.emplace(index, records.size());
    records.push_back(VertexRecord{index, position, texCoord, normal, glm::vec3(0.0f), tangent, bitangent});
}

void MeshData::finalize() {
    // Sorting moves the records, so the map is rebuilt to their new slots before any corner is
    // translated.
    std::sort(records.begin(), records.end(),
              [](const VertexRecord& a, const VertexRecord& b) { return a.index < b.index; });
    for (size_t slot = 0; slot < records.size(); ++slot) {
        recordByIndex[records[slot].index] = slot;
    }

    // Emptying first keeps a repeated finalize from appending to the arrays a second time.
    releaseArrays();
    const size_t count = records.size();
    positions.reserve(3 * count);
    texCoords.reserve(2 * count);
    normals.reserve(3 * count);
    colors.reserve(3 * count);
    tangents.reserve(3 * count);
    bitangents.reserve(3 * count);
    const auto append3 = [](std::vector<float>& target, const glm::vec3& value) {
        target.insert(target.end(), {value.x, value.y, value.z});
    };
    for (const VertexRecord& record : records) {
        append3(positions, record.position);
        texCoords.insert(texCoords.end(), {record.texCoord.x, record.texCoord.y});
        append3(normals, record.normal);
        append3(colors, record.color);
        append3(tangents, record.tangent);
        append3(bitangents, record.bitangent);
    }

    // Corners point at array slots, not raw vertex indices: with gaps among the indices (unused
    // vertices, skipped faces) a raw index would reach past the vertex buffers.
    indexArray.reserve(indices.size());
    for (uint32_t index : indices) {
        // at never misses, since every index in `indices` was given a record; indices 5, 9, 5
        // become records for 5 and 9 and corners 0, 1, 0.
        indexArray.push_back(static_cast<uint32_t>(recordByIndex.at(index)));
    }
}

void MeshData::releaseArrays() {
    for (std::vector<float>* array : {&positions, &texCoords, &normals, &colors, &tangents, &bitangents}) {
        // Swapping with an empty vector frees the memory, where clear would keep the capacity.
        std::vector<float>().swap(*array);
    }
    std::vector<uint32_t>().swap(indexArray);
}

void MeshData::clear() {
    releaseArrays();
    records.clear();
    indices.clear();
    recordByIndex.clear();
    bounds = BoundingBox::empty();
}
