// Registration of a scene tree with the physics world, and the writing of a kinematic object's
// transform into its body. Main thread, outside the physics step; the world must exist.
#pragma once

class SceneObject;
class MeshSceneObject;

// Creates motion states and bodies for every mesh object with a template: plain children first,
// then each mesh child before its own descendants. HUD children are not visited.
void registerPhysics(SceneObject& object);

// Writes the object's world transform into its rigid body and the body's motion state, and
// clears `transformChanged`. The body must have been made by registerPhysics.
void pushTransformToBody(MeshSceneObject& object);
