// Per-frame fragment counts from the driver: fragment shader invocations (pipeline statistics)
// and samples passing the depth test (occlusion query), each where the driver offers it.
// Owned by the timedemo's main; build and destroy it with the GL context current.
#pragma once

#include <GL/glew.h>

#include <cstdint>

struct FragmentCounts {
    uint64_t rasterized = 0;  // fragment shader invocations
    uint64_t passed = 0;      // samples that passed the depth test
};

class FragmentCounters {
public:
    FragmentCounters();
    ~FragmentCounters();
    FragmentCounters(const FragmentCounters&) = delete;
    FragmentCounters& operator=(const FragmentCounters&) = delete;

    bool countsRasterized() const { return rasterizedQuery != 0; }

    // Around the GL work of one frame; `read` waits for that work to finish.
    void begin() const;
    void end() const;
    FragmentCounts read() const;

private:
    GLuint rasterizedQuery = 0;
    GLuint passedQuery = 0;
};
