// What the sticks mean, without a pad: a radial dead zone with the speed growing from its edge, and
// the look response that turns small leans slowly for fine aim. Pure functions; any thread.
#pragma once

// A stick's position, x to the right and y up (GLFW gives y down; callers flip it).
struct StickLean {
    float x = 0.0f;
    float y = 0.0f;
};

// Leans no longer than this are noise from a stick at rest.
constexpr float walkDeadZone = 0.2f;
constexpr float lookDeadZone = 0.15f;

// Zero within `deadZone` of the centre; beyond it the same direction with a length growing from 0 at
// the zone's edge to 1 at full tilt, and never longer than 1 (a square pad's corners reach further).
StickLean outsideDeadZone(StickLean raw, float deadZone);

// The look rate's share, -1 to 1, for one axis past the dead zone: mostly cubic, so half a lean
// turns at a fifth of the full rate, with a linear part so the smallest leans still move.
float lookResponse(float lean);

// Degrees to turn in `deltaT` seconds for the right stick at `raw`: yaw to the right, pitch down
// (the camera's signs), at `fullTiltDegreesPerSecond` on each axis at full tilt. Inverted, pushing
// the stick forward looks down.
struct LookTurn {
    float yawDegrees = 0.0f;
    float pitchDegrees = 0.0f;
};
LookTurn padLookTurn(StickLean raw, double deltaT, float fullTiltDegreesPerSecond, bool inverted);
