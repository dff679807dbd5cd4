// The parts of a mesh's index array one draw takes: ranges of whole triangles in index-array order,
// laid out as glMultiDrawElements reads them. Owned by whoever chooses the parts, such as a scene
// object for its mesh; it keeps its capacity, so refilling it every frame allocates nothing once warm.
#pragma once

#include <GL/glew.h>

#include <cstdint>
#include <vector>

class IndexRanges {
public:
    void clear();
    // Appends `indexCount` indices from `firstIndex`, joined to the last range when they follow it.
    void add(uint32_t firstIndex, uint32_t indexCount);

    bool empty() const { return indexCounts.empty(); }
    GLsizei rangeCount() const { return static_cast<GLsizei>(indexCounts.size()); }
    const GLsizei* counts() const { return indexCounts.data(); }
    // All the ranges' indices together.
    uint64_t indexCount() const;
    // Byte offsets into the bound element buffer of 32-bit indices, as GL takes them.
    const void* const* byteOffsets() const { return offsets.data(); }

private:
    std::vector<GLsizei> indexCounts;
    std::vector<const void*> offsets;
    uint32_t nextIndex = 0;  // just past the last range
};
