// Geometry of the fifteen models, each built in the local frame its placement in the level expects
// (see LevelGeometry.h). Pure functions; called by the model catalogue.
#pragma once

#include "MeshBuilder.h"

namespace assetgen {

MeshBuilder buildCorridor();
MeshBuilder buildCorridorWithWindow();
MeshBuilder buildCorridorWindow();
MeshBuilder buildSeparation();
MeshBuilder buildSeparationDoor();

MeshBuilder buildCube();
MeshBuilder buildBar();
MeshBuilder buildFan();

MeshBuilder buildAirTube();
MeshBuilder buildAirStation();
MeshBuilder buildAirStationDisplay();
MeshBuilder buildAirTorus();
MeshBuilder buildSkybox();

MeshBuilder buildGhostBody();
MeshBuilder buildGhostVisor();

}  // namespace assetgen
