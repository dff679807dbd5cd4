/*
 * The program-wide counters, all zero at start, and no watcher until one is set.
 */
#include "render/DrawCounts.h"

DrawCounts drawCounts;
MeshDrawWatcher* meshDrawWatcher = nullptr;
