/*
 * Builds the compound collision shapes of the level architecture from a few box shapes, each
 * reused as several children, and frees any shape again. Every builder makes a fresh compound and
 * fresh boxes, and the caller owns the result. Because one box instance sits under several child
 * placements, deleteShape first collects the distinct children and only then deletes them, so each
 * box is deleted exactly once.
 */
#include "physics/CollisionShapes.h"

#include <btBulletCollisionCommon.h>

#include <unordered_set>

namespace {

// A child placement: rotated about +z by the angle (degrees), then moved to the origin.
btTransform placement(float angleDegrees, float x, float y, float z) {
    return btTransform(btQuaternion(btVector3(0.0f, 0.0f, 1.0f), btRadians(angleDegrees)),
                       btVector3(x, y, z));
}

void addCorridorTube(btCompoundShape* compound) {
    // One panel spanning 15.32 across, 2 thick and 40 long along z, shared by all eight children:
    // the straight ones lie 10.75 from the axis, the diagonal ones at (±7.65, ±7.65), about 10.82
    // out (7.65·√2).
    auto* side = new btBoxShape(btVector3(7.66f, 1.0f, 20.0f));
    compound->addChildShape(placement(0.0f, 0.0f, -10.75f, 0.0f), side);
    compound->addChildShape(placement(0.0f, 0.0f, 10.75f, 0.0f), side);
    compound->addChildShape(placement(90.0f, 10.75f, 0.0f, 0.0f), side);
    compound->addChildShape(placement(90.0f, -10.75f, 0.0f, 0.0f), side);
    compound->addChildShape(placement(45.0f, -7.65f, 7.65f, 0.0f), side);
    compound->addChildShape(placement(45.0f, 7.65f, -7.65f, 0.0f), side);
    compound->addChildShape(placement(135.0f, 7.65f, 7.65f, 0.0f), side);
    compound->addChildShape(placement(135.0f, -7.65f, -7.65f, 0.0f), side);
}

}  // namespace

btCompoundShape* makeCorridorShape() {
    // The true argument turns on the compound's dynamic AABB tree over its children.
    auto* compound = new btCompoundShape(true);
    addCorridorTube(compound);
    return compound;
}

btCompoundShape* makeCorridorWithWindowShape() {
    auto* compound = new btCompoundShape(true);
    addCorridorTube(compound);
    // Rotated by 90°, the ledge spans x 9.5 to 10.5 and z 2.5 to 17.5, so it reaches 0.25 past the
    // wall panel's inner face at 9.75.
    auto* ledge = new btBoxShape(btVector3(1.5f, 0.5f, 7.5f));
    compound->addChildShape(placement(90.0f, 10.0f, 0.0f, 10.0f), ledge);
    compound->addChildShape(placement(90.0f, -10.0f, 0.0f, 10.0f), ledge);
    return compound;
}

btCompoundShape* makeSeparationShape() {
    auto* compound = new btCompoundShape(true);
    // The side blocks at x = ±10.5 have inner faces at ±1.5, which gives the doorway's width of 3.
    // The top block starts at y = -6 and the sill's top lies at -9.55, which gives its height of
    // 3.55.
    auto* block = new btBoxShape(btVector3(9.0f, 20.0f, 7.0f));
    compound->addChildShape(placement(0.0f, -10.5f, 0.0f, -7.5f), block);
    compound->addChildShape(placement(0.0f, 10.5f, 0.0f, -7.5f), block);
    compound->addChildShape(placement(0.0f, 0.0f, 14.0f, -7.5f), block);
    auto* sill = new btBoxShape(btVector3(4.0f, 0.2f, 7.0f));
    compound->addChildShape(placement(0.0f, 0.0f, -9.75f, -7.5f), sill);
    return compound;
}

btCompoundShape* makeSeparationTriggerShape() {
    auto* compound = new btCompoundShape(true);
    // Spans z -8.5 to -7.5, inside the wall's depth of -14.5 to -0.5, and x -4 to 4, wider than
    // the doorway.
    compound->addChildShape(placement(0.0f, 0.0f, 0.0f, -8.0f), new btBoxShape(btVector3(4.0f, 10.0f, 0.5f)));
    return compound;
}

btCompoundShape* makeFanShape() {
    auto* compound = new btCompoundShape(true);
    auto* blade = new btBoxShape(btVector3(2.0f, 20.0f, 0.5f));
    compound->addChildShape(placement(0.0f, 0.0f, 0.0f, 0.0f), blade);
    compound->addChildShape(placement(90.0f, 0.0f, 0.0f, 0.0f), blade);
    return compound;
}

void deleteShape(btCollisionShape* shape) {
    if (!shape->isCompound()) {
        delete shape;
        return;
    }
    auto* compound = static_cast<btCompoundShape*>(shape);
    // The set holds a box that appears under several placements only once. The children are
    // gathered before the compound is deleted, and any nested compound is recursed into
    // afterwards.
    std::unordered_set<btCollisionShape*> children;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        children.insert(compound->getChildShape(i));
    }
    delete compound;
    for (btCollisionShape* child : children) {
        deleteShape(child);
    }
}
