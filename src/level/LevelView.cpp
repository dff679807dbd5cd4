/*
 * Decides each frame what of the level is drawn and where space shows through. attach groups the
 * mesh objects by top-level part of the scene, and setAwake keeps the awake parts and finds among
 * them the doors with their bulkheads, the window panes and the skybox. update refreshes world
 * bounds and, with frustum culling on, culls objects and mesh clusters against the view and the
 * doorways. It also gathers the screen rectangles where sky shows: tunnel mouths behind bulkheads,
 * and panes. draw then draws opaque objects and the skybox scissored to those rectangles in pass
 * 0, and transparent objects in pass 1.
 */
#include "level/LevelView.h"

#include "camera/Camera.h"
#include "core/FrameState.h"
#include "render/DrawState.h"
#include "render/Mesh.h"
#include "render/MeshClusters.h"
#include "render/MeshData.h"
#include "scene/SceneObject.h"

#include <cmath>
#include <cstddef>
#include <optional>

namespace {

// An empty list that stands in for a pane that is not visible, so the loop over its parts walks
// nothing.
const std::vector<BoundingBox> noParts;

// Depth first, listing each mesh object before its own children. Plain nodes are walked through
// but not listed, and plain children come before mesh children.
void collectMeshObjects(SceneObject& object, std::vector<MeshSceneObject*>& found) {
    for (SceneObject* plain : object.plainChildren) {
        collectMeshObjects(*plain, found);
    }
    for (MeshSceneObject* meshObject : object.meshChildren) {
        found.push_back(meshObject);
        collectMeshObjects(*meshObject, found);
    }
}

// The doorway a door closes: its leaf where it stands closed, the plane across its thinnest side.
Doorway doorwayOf(const MeshSceneObject& door) {
    // Leaving out animationTransform keeps the doorway where the door stands closed, even while
    // the door is raised.
    const glm::mat4 closed = door.parentTransform * door.localTransform;
    const BoundingBox& leaf = door.mesh->data->bounds;
    const glm::vec3 size = leaf.max - leaf.min;
    // The axis of the leaf's smallest extent, with ties going to the lower axis: a 4 x 3 x 0.2
    // leaf gives 2, that is z.
    const int thinnest = size.x <= size.y && size.x <= size.z ? 0 : (size.y <= size.z ? 1 : 2);
    Doorway doorway;
    doorway.opening = leaf.transformed(closed);
    doorway.planePoint = glm::vec3(closed * glm::vec4(leaf.centre(), 1.0f));
    // The closed transform's column for that axis is the leaf's thin direction in the world.
    doorway.planeNormal = glm::normalize(glm::vec3(closed[thinnest]));
    doorway.open = door.animationTransform != glm::mat4(1.0f);
    return doorway;
}

// The doorway moved across to the far side of the bulkhead from its door, twice its size: the tunnel
// is wider and taller than the door leaf.
BoundingBox outerTunnelMouth(const MeshSceneObject& bulkhead, const Doorway& doorway) {
    const BoundingBox& wall = bulkhead.worldBounds;
    // centre is the wall's centre along the normal, measured from the door plane; reach is the
    // wall box's half extent along that normal.
    const float centre = glm::dot(wall.centre() - doorway.planePoint, doorway.planeNormal);
    const float reach = glm::dot((wall.max - wall.min) * 0.5f, glm::abs(doorway.planeNormal));
    // The wall face farther from the door plane: with centre 1 and reach 2 the faces lie at -1 and
    // 3, so outer is 3.
    const float outer = std::abs(centre - reach) > std::abs(centre + reach) ? centre - reach : centre + reach;
    const glm::vec3 centreOfMouth = doorway.opening.centre() + doorway.planeNormal * outer;
    // Adding the full size on both sides of the centre doubles the opening: a 2 x 3 doorway gives
    // a 4 x 6 mouth.
    const glm::vec3 halfSize = doorway.opening.max - doorway.opening.min;
    return {centreOfMouth - halfSize, centreOfMouth + halfSize};
}

// Keeps the clusters of the object's mesh that may show: in the view volume, within the doorways
// they are seen through and facing the eye. Nothing kept leaves the object out.
void keepVisibleClusters(MeshSceneObject& object, const ViewVolume& view,
                         const std::vector<Doorway>& doorways) {
    const glm::mat4& model = object.worldTransform;
    // A mirroring transform turns the winding round, and with it which side the GL culls.
    const bool backFacesKnown = glm::determinant(glm::mat3(model)) > 0.0f;
    // The eye is brought into the mesh's own frame, where the facing of the clusters is tested.
    const glm::vec3 eyeInMesh(glm::inverse(model) * glm::vec4(view.eye(), 1.0f));
    object.shownParts.clear();
    std::optional<ScreenRect> shownArea;
    for (const MeshCluster& cluster : object.mesh->clusters) {
        if (backFacesKnown && cluster.facesAwayFrom(eyeInMesh)) {
            continue;
        }
        const std::optional<ScreenRect> area = visibleArea(cluster.bounds.transformed(model), view, doorways);
        if (!area) {
            continue;
        }
        object.shownParts.add(cluster.firstIndex, cluster.indexCount);
        // The object's screen area is the union of the areas of the clusters it kept.
        shownArea = shownArea ? shownArea->unionWith(*area) : *area;
    }
    object.showsWholeMesh = false;
    // With no cluster kept, the area falls back to the whole screen, but visible is set false.
    object.shownArea = shownArea.value_or(ScreenRect::wholeScreen());
    object.visible = shownArea.has_value();
}

// A pane's box cut across its longest side into this many: their rectangles hug a slanted pane.
constexpr int32_t paneSlices = 4;

BoundingBox sliceAlongLongestSide(const BoundingBox& box, int32_t slice, int32_t slices) {
    const glm::vec3 size = box.max - box.min;
    // The longest axis, with ties going to the lower axis.
    const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
    BoundingBox cut = box;
    // Slice 1 of 4 on a side from 0 to 8 spans 2 to 4.
    cut.min[axis] = box.min[axis] + size[axis] * static_cast<float>(slice) / static_cast<float>(slices);
    cut.max[axis] = box.min[axis] + size[axis] * static_cast<float>(slice + 1) / static_cast<float>(slices);
    return cut;
}

// Appends the parts of `area` outside `other`, at most four rectangles, or `area` itself when they
// do not overlap.
void appendOutside(const ScreenRect& area, const ScreenRect& other, std::vector<ScreenRect>& parts) {
    // The left and right strips take the full height and the bottom and top strips only the common
    // width, so the pieces never overlap. For area (0,0)-(10,10) and other (4,4)-(6,6):
    // (0,0)-(4,10), (6,0)-(10,10), (4,0)-(6,4) and (4,6)-(6,10).
    const ScreenRect common = area.intersection(other);
    if (common.isEmpty()) {
        parts.push_back(area);
        return;
    }
    const ScreenRect pieces[] = {
        {area.min, {common.min.x, area.max.y}},
        {{common.max.x, area.min.y}, area.max},
        {{common.min.x, area.min.y}, {common.max.x, common.min.y}},
        {{common.min.x, common.max.y}, {common.max.x, area.max.y}},
    };
    for (const ScreenRect& piece : pieces) {
        if (!piece.isEmpty()) {
            parts.push_back(piece);
        }
    }
}

}  // namespace

// Each plain child of the root becomes one part, and the root's own mesh children form one last
// part together. setAwake's flags are matched to these parts by index.
void LevelView::attach(SceneObject& root, const Mesh* door, const Mesh* pane, const Mesh* sky) {
    scene = &root;
    doorMesh = door;
    paneMesh = pane;
    skyboxMesh = sky;
    draws.clear();
    skyAreas.clear();
    partMeshObjects.clear();
    for (SceneObject* plain : root.plainChildren) {
        collectMeshObjects(*plain, partMeshObjects.emplace_back());
    }
    std::vector<MeshSceneObject*>& ownMeshObjects = partMeshObjects.emplace_back();
    for (MeshSceneObject* meshObject : root.meshChildren) {
        ownMeshObjects.push_back(meshObject);
        collectMeshObjects(*meshObject, ownMeshObjects);
    }
    // An empty flag list leaves every part awake.
    gatherAwake({});
}

void LevelView::setAwake(const std::vector<bool>& awakeParts) { gatherAwake(awakeParts); }

void LevelView::gatherAwake(const std::vector<bool>& awakeParts) {
    meshObjects.clear();
    for (size_t part = 0; part < partMeshObjects.size(); ++part) {
        // Parts beyond the end of the flags also count as awake.
        if (part >= awakeParts.size() || awakeParts[part]) {
            meshObjects.insert(meshObjects.end(), partMeshObjects[part].begin(), partMeshObjects[part].end());
        }
    }
    doors.clear();
    bulkheads.clear();
    panes.clear();
    skybox = nullptr;
    for (MeshSceneObject* meshObject : meshObjects) {
        // A door is recognised by its mesh, and the object it hangs under is pushed as its
        // bulkhead at the same time. This keeps doors and bulkheads index-aligned, which update
        // relies on.
        for (MeshSceneObject* child : meshObject->meshChildren) {
            if (child->mesh == doorMesh) {
                doors.push_back(child);
                bulkheads.push_back(meshObject);
            }
        }
        if (meshObject->mesh == paneMesh) {
            panes.push_back(meshObject);
        } else if (meshObject->mesh == skyboxMesh) {
            // When several objects share the skybox mesh, the last one found is kept.
            skybox = meshObject;
        }
    }
}

void LevelView::update(const Camera& camera, const glm::mat4& projection) {
    for (MeshSceneObject* meshObject : meshObjects) {
        // All world bounds are refreshed before any test, since outerTunnelMouth reads a
        // bulkhead's worldBounds.
        meshObject->worldBounds = meshObject->mesh->data->bounds.transformed(meshObject->worldTransform);
    }
    // With culling off, every object is drawn whole and the sky covers the whole screen without a
    // scissor.
    skyScissored = frameState.frustumCulling;
    skyAreas.clear();
    if (!frameState.frustumCulling) {
        for (MeshSceneObject* meshObject : meshObjects) {
            meshObject->showsWholeMesh = true;
        }
        skyAreas.push_back(ScreenRect::wholeScreen());
    } else {
        doorways.clear();
        for (const MeshSceneObject* door : doors) {
            // Built in the same order as doors, so doorways[i] belongs to bulkheads[i].
            doorways.push_back(doorwayOf(*door));
        }
        const ViewVolume view(camera.position, projection * camera.viewMatrix());
        for (MeshSceneObject* meshObject : meshObjects) {
            // Objects already marked not visible are passed over, so this loop never turns the
            // flag back on. The skybox is not culled here.
            if (!meshObject->visible || meshObject == skybox) {
                continue;
            }
            if (visibleArea(meshObject->worldBounds, view, doorways).has_value()) {
                keepVisibleClusters(*meshObject, view, doorways);
            } else {
                meshObject->visible = false;
            }
        }
        // A bulkhead's tunnel opens onto space at the end away from its door.
        for (size_t index = 0; index < bulkheads.size(); ++index) {
            if (bulkheads[index]->visible) {
                if (const std::optional<ScreenRect> area =
                        visibleArea(outerTunnelMouth(*bulkheads[index], doorways[index]), view, doorways)) {
                    addSkyArea(*area);
                }
            }
        }
        // Each pane on its own: one rectangle around panes on both sides would take in the ceiling.
        const int32_t slices = skyInSlices ? paneSlices : 1;
        for (const MeshSceneObject* pane : panes) {
            for (const BoundingBox& part : pane->visible ? pane->mesh->partBounds : noParts) {
                for (int32_t slice = 0; slice < slices; ++slice) {
                    if (const std::optional<ScreenRect> area = visibleArea(
                            sliceAlongLongestSide(part, slice, slices).transformed(pane->worldTransform),
                            view, doorways)) {
                        addSkyArea(*area);
                    }
                }
            }
        }
    }
    // Without a visible skybox there are no sky areas, so drawSkybox never touches the skybox
    // pointer.
    if (skybox == nullptr || !skybox->visible) {
        skyAreas.clear();
    }
    draws.collect(meshObjects, camera.position, skybox);
}

void LevelView::addSkyArea(const ScreenRect& area) {
    if (skyInSlices) {
        addSkyAreaOutsideOthers(area);
        return;
    }
    ScreenRect merged = area;
    // Overlapping rectangles become one, so that no pixel of the sky is drawn twice.
    for (size_t index = 0; index < skyAreas.size();) {
        if (!skyAreas[index].intersection(merged).isEmpty()) {
            merged = merged.unionWith(skyAreas[index]);
            skyAreas.erase(skyAreas.begin() + static_cast<std::ptrdiff_t>(index));
            index = 0;
        } else {
            ++index;
        }
    }
    skyAreas.push_back(merged);
}

// Cuts the new area against each rectangle kept before it, so the pieces added overlap none of
// them. Pieces from the same call are not cut against each other.
void LevelView::addSkyAreaOutsideOthers(const ScreenRect& area) {
    const size_t kept = skyAreas.size();
    skyPieces.clear();
    skyPieces.push_back(area);
    for (size_t other = 0; other < kept; ++other) {
        const size_t pieceCount = skyPieces.size();
        for (size_t piece = 0; piece < pieceCount; ++piece) {
            appendOutside(skyPieces[piece], skyAreas[other], skyPieces);
        }
        // Each round's pieces are appended after the old ones, so dropping the first pieceCount
        // leaves only the new ones.
        skyPieces.erase(skyPieces.begin(), skyPieces.begin() + static_cast<std::ptrdiff_t>(pieceCount));
    }
    skyAreas.insert(skyAreas.end(), skyPieces.begin(), skyPieces.end());
}

void LevelView::draw(int32_t pass) const {
    // Blending is off for the opaque objects and the sky, then set for the transparent pass by the
    // frame's transparency setting.
    if (pass == 0) {
        setBlending(false);
        draws.drawOpaque();
        drawSkybox();
        setBlending(frameState.transparency);
    } else if (pass == 1) {
        draws.drawTransparent();
    }
}

void LevelView::drawSkybox() const {
    for (const ScreenRect& area : skyAreas) {
        if (skyScissored) {
            scissorTo(area);
        }
        // The skybox is drawn once for each rectangle.
        skybox->mesh->draw(skybox->worldTransform);
    }
    if (skyScissored) {
        stopScissor();
    }
    if (!skyAreas.empty()) {
        // The skybox counts as one drawn object, however many rectangles it took.
        frameState.drawnObjects += 1;
    }
}
