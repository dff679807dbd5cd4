// CPU time clocks for telling where a frame's time goes: the calling thread's own and the whole
// process's (every thread, a driver's worker threads included), in ms from an arbitrary start.
// Each is one clock read, cheap enough for every frame; any thread may call them.
#pragma once

double threadCpuMs();
double processCpuMs();
