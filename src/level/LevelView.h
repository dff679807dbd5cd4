// What the level shows each frame: which of its scene's mesh objects are drawn and in which order,
// and where the skybox may show through the window panes. Objects behind a closed door are left
// out, those behind an open one unless they show within its doorway; of the rest only the clusters
// of their meshes that may show (in view, within their doorway, facing the eye) are drawn,
// scissored to the screen rectangle around them. The skybox is drawn last,
// only within the screen rectangles of the window panes and the outer tunnel mouths in view. With frustum
// culling off (F8) everything is drawn. The Level owns one, attaches it to every scene it builds, updates it
// after the scene's behaviours and draws its passes through it. Main thread; drawing needs the GL context.
#pragma once

#include "camera/DoorwayCulling.h"
#include "scene/DrawList.h"

#include <cstdint>
#include <vector>

class Camera;
class Mesh;
class MeshSceneObject;
class SceneObject;

class LevelView {
public:
    // Finds the doors (each a child of its bulkhead), the window panes and the skybox of `scene`
    // by their meshes. Every part of the scene is awake.
    void attach(SceneObject& scene, const Mesh* doorMesh, const Mesh* paneMesh, const Mesh* skyboxMesh);
    // Which of the scene's parts (the root's plain children, in order) are awake; the parts beyond
    // the list are. Only awake parts are culled and drawn: an asleep one lies behind a closed door.
    void setAwake(const std::vector<bool>& awakeParts);
    // Narrows the `visible` flags the scene update set with the camera's half-space test down to
    // what `camera` can see through `projection`, and orders the draws.
    void update(const Camera& camera, const glm::mat4& projection);
    // Pass 0: the opaque objects nearest first, blending off, then the skybox; pass 1: the
    // transparent objects. Blending is left as the transparency toggle says.
    void draw(int32_t pass) const;

    const DrawList& drawList() const { return draws; }
    bool skyboxDrawn() const { return !skyAreas.empty(); }

    // The sky is drawn within rectangles around slices of each pane, cut apart where they overlap,
    // rather than within the union of rectangles around whole panes: a pane seen along the wall is
    // a thin slant across the screen, and the sky's every pixel within its rectangle is rasterized.
    // Off only to compare the two.
    bool skyInSlices = true;

private:
    void drawSkybox() const;
    // The lists below from the awake parts.
    void gatherAwake(const std::vector<bool>& awakeParts);

    SceneObject* scene = nullptr;
    const Mesh* doorMesh = nullptr;
    const Mesh* paneMesh = nullptr;
    const Mesh* skyboxMesh = nullptr;
    // The mesh objects of each of the root's plain children, then those below its own mesh children,
    // each in tree order.
    std::vector<std::vector<MeshSceneObject*>> partMeshObjects;
    std::vector<MeshSceneObject*> meshObjects;  // of the awake parts, in tree order
    std::vector<MeshSceneObject*> doors;
    std::vector<const MeshSceneObject*> bulkheads;  // the wall each door sits in, in the same order
    std::vector<MeshSceneObject*> panes;
    MeshSceneObject* skybox = nullptr;
    std::vector<Doorway> doorways;
    // Adds `area` to skyAreas, merged with the areas it overlaps into their union, or, with the sky
    // in slices, as the parts of it outside every area there already.
    void addSkyArea(const ScreenRect& area);
    void addSkyAreaOutsideOthers(const ScreenRect& area);

    std::vector<ScreenRect> skyAreas;   // where the skybox is drawn this frame, none overlapping
    std::vector<ScreenRect> skyPieces;  // a new area's parts not yet checked against the others
    bool skyScissored = false;
    DrawList draws;
};
