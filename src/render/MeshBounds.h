// Bounding boxes of a mesh's geometry in its own space, worked out once when the mesh is loaded:
// around all of it, and around each of its connected parts (triangles joined by shared corners).
// Reads a finalised MeshData; plain arithmetic, no GL.
#pragma once

#include "camera/BoundingBox.h"

#include <vector>

class MeshData;

BoundingBox meshBounds(const MeshData& data);
// One box per connected part, in the order of each part's first corner in the index array.
std::vector<BoundingBox> meshPartBounds(const MeshData& data);
