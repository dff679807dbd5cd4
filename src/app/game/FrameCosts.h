// Where the main thread's CPU time went in the last frame the game played, in ms of thread CPU
// time. Game::runFrame fills it every frame (all zero for a paused or end-card frame); the timedemo
// reads it after the frame. What the frame cost beyond these (the driver's worker threads, the
// buffer swap) only the process's CPU time shows.
#pragma once

struct FrameCosts {
    double physicsCpuMs = 0.0;  // BulletPhysics::stepPhysics
    double updateCpuMs = 0.0;   // the rest of the frame before drawing: input, pad, player and level
    double drawCpuMs = 0.0;     // both render passes, debug lines and words: the GL calls issued
    // The ghost's own part of the above: its recording and replay in the update, its figure's draw.
    double ghostCpuMs = 0.0;
};
