// The game's one physics world: program-wide Bullet objects and the operations on them.
// initPhysics creates them at start-up, exitPhysics destroys them at exit; main thread only.
// A body added to the world belongs to it together with its motion state: clearWorld and
// exitPhysics delete both. Collision shapes are never the world's (see PhysicsTemplate).
#pragma once

class btDiscreteDynamicsWorld;
class btOverlapFilterCallback;

namespace BulletPhysics {

// Written by initPhysics and exitPhysics only; valid between them, null otherwise. The broadphase,
// solver, dispatcher and collision configuration behind it are private to the world.
extern btDiscreteDynamicsWorld* dynamicsWorld;

// Builds the world without gravity and installs `filterCallback` (the game's MyFilterCallback) on
// its pair cache; the world owns the callback from then on. The debug drawer needs the GL context,
// so the game adds it afterwards (createDebugDrawer).
void initPhysics(btOverlapFilterCallback* filterCallback);

// Advances the world by the frame time: at most 10 fixed substeps of 1/60 s; then the debug
// drawer collects its lines when there is one and its mode is on.
void stepPhysics(double deltaT);

// Removes and deletes every body with its motion state (the next level is about to be built).
void clearWorld();

// clearWorld, then deletes the world's objects in reverse order of their use, the debug drawer
// (if any) last.
void exitPhysics();

}  // namespace BulletPhysics
