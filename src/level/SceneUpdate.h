// The per-frame update of a scene tree: animations and one-shot triggers, then for mesh objects
// the visibility test against the current camera and the push of moved kinematic bodies.
// Called by Level::update once per frame on the main thread, outside the physics step;
// updateCameraVisibility also by Level::updateView.
#pragma once

class SceneObject;
class MeshSceneObject;

// Runs the object's animations (started by its trigger), hands the trigger to its children and
// updates them: plain children, then HUD children, then mesh children.
void updateSceneObject(SceneObject& object, double deltaT);

// As above, then sets `visible` from the current camera and writes a moved kinematic object's
// transform into its body. Needs `cameraList` to hold the current camera.
void updateMeshSceneObject(MeshSceneObject& object, double deltaT);

// Sets `visible` of every mesh object below `object` from the current camera, as the update
// does, and runs or moves nothing.
void updateCameraVisibility(SceneObject& object);
