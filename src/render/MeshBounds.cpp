/*
 * Groups triangles into connected parts with a union-find over vertex slots, then grows one box
 * per part from the positions its corners reach; vertices that no corner uses get no box.
 */
#include "render/MeshBounds.h"

#include "render/MeshData.h"

#include <cstddef>
#include <numeric>

namespace {

// Path halving: each visited slot is pointed at its grandparent, so later lookups walk shorter
// chains.
size_t partOf(std::vector<size_t>& parent, size_t slot) {
    while (parent[slot] != slot) {
        parent[slot] = parent[parent[slot]];
        slot = parent[slot];
    }
    return slot;
}

}  // namespace

std::vector<BoundingBox> meshPartBounds(const MeshData& data) {
    const std::vector<uint32_t>& corners = data.indexArray;
    std::vector<size_t> parent(data.records.size());
    std::iota(parent.begin(), parent.end(), size_t{0});
    for (size_t corner = 0; corner + 2 < corners.size(); corner += 3) {
        const size_t first = partOf(parent, corners[corner]);
        for (size_t other = 1; other < 3; ++other) {
            parent[partOf(parent, corners[corner + other])] = first;
        }
    }
    std::vector<BoundingBox> parts;
    // parent.size() marks a part that has no box yet; triangles 0 1 2 and 2 3 4 share slot 2 and
    // give one box, while 0 1 2 and 3 4 5 give two.
    std::vector<size_t> partIndex(parent.size(), parent.size());
    for (uint32_t slot : corners) {
        const glm::vec3& position = data.records[slot].position;
        size_t& index = partIndex[partOf(parent, slot)];
        if (index == parent.size()) {
            index = parts.size();
            parts.push_back(BoundingBox::empty());
        }
        parts[index].include(position);
    }
    return parts;
}
