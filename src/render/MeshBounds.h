// Bounding boxes of the connected parts of a mesh's geometry (triangles joined by shared corners), in
// its own space, worked out once when the mesh is loaded; the box around all of it is MeshData's
// own. Reads a finalised MeshData; plain arithmetic, no GL.
#pragma once

#include "camera/BoundingBox.h"

#include <vector>

class MeshData;

// One box per connected part, in the order of each part's first corner in the index array.
std::vector<BoundingBox> meshPartBounds(const MeshData& data);
