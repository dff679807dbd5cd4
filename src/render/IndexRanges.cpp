/*
 * Collects index ranges for glMultiDrawElements. `add` merges a range into the last one when it
 * starts exactly where that one ended, and stores each offset in bytes of 32-bit indices.
 */
#include "render/IndexRanges.h"

void IndexRanges::clear() {
    indexCounts.clear();
    offsets.clear();
    nextIndex = 0;
}

void IndexRanges::add(uint32_t firstIndex, uint32_t indexCount) {
    if (indexCount == 0) {
        return;
    }
    // add(0,6) then add(6,3) gives one range of 9. A following add(12,3) starts a second range at
    // byte offset 48.
    if (!indexCounts.empty() && firstIndex == nextIndex) {
        indexCounts.back() += static_cast<GLsizei>(indexCount);
    } else {
        indexCounts.push_back(static_cast<GLsizei>(indexCount));
        offsets.push_back(
            reinterpret_cast<const void*>(static_cast<uintptr_t>(firstIndex) * sizeof(uint32_t)));
    }
    nextIndex = firstIndex + indexCount;
}

uint64_t IndexRanges::indexCount() const {
    uint64_t count = 0;
    for (const GLsizei rangeCount : indexCounts) {
        count += static_cast<uint64_t>(rangeCount);
    }
    return count;
}
