// The hand-built compound shapes of the level architecture and the release of any shape.
// The builders return new shapes that the caller owns (normally a catalogue template through
// PhysicsTemplate); free them with deleteShape, which also frees the shared child boxes.
#pragma once

class btCollisionShape;
class btCompoundShape;

// Octagonal tube of a corridor section: 8 children sharing one box.
btCompoundShape* makeCorridorShape();
// The corridor tube plus the two window ledges: 10 children, two boxes.
btCompoundShape* makeCorridorWithWindowShape();
// The wall across the corridor, leaving a doorway 3 wide and 3.55 high.
btCompoundShape* makeSeparationShape();
// The thin slab across a separation's doorway.
btCompoundShape* makeSeparationTriggerShape();
// Two crossed fan blades sharing one box.
btCompoundShape* makeFanShape();

// Deletes a shape; a compound's children are deleted after it, each distinct child once.
void deleteShape(btCollisionShape* shape);
