/*
 * Wraps two GL queries counted over one frame: fragment shader invocations, only when the pipeline
 * statistics extension is present, and samples passed. begin and end must bracket the frame's draw
 * calls, and read afterwards asks for GL_QUERY_RESULT, which waits until the GPU has finished that
 * work.
 */
#include "FragmentCounters.h"

#include <initializer_list>

namespace {

GLuint createQuery() {
    GLuint query = 0;
    glGenQueries(1, &query);
    return query;
}

uint64_t queryResult(GLuint query) {
    GLuint64 result = 0;
    glGetQueryObjectui64v(query, GL_QUERY_RESULT, &result);
    return result;
}

}  // namespace

FragmentCounters::FragmentCounters() {
    // A rasterizedQuery of zero marks the counter as absent; begin, end, read and the destructor
    // all check it.
    if (GLEW_ARB_pipeline_statistics_query) {
        rasterizedQuery = createQuery();
    }
    // Occlusion queries are core in OpenGL 3.3.
    passedQuery = createQuery();
}

FragmentCounters::~FragmentCounters() {
    for (GLuint query : {rasterizedQuery, passedQuery}) {
        // Skips a name that was never generated.
        if (query != 0) {
            glDeleteQueries(1, &query);
        }
    }
}

void FragmentCounters::begin() const {
    if (countsRasterized()) {
        glBeginQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB, rasterizedQuery);
    }
    glBeginQuery(GL_SAMPLES_PASSED, passedQuery);
}

void FragmentCounters::end() const {
    if (countsRasterized()) {
        glEndQuery(GL_FRAGMENT_SHADER_INVOCATIONS_ARB);
    }
    glEndQuery(GL_SAMPLES_PASSED);
}

FragmentCounts FragmentCounters::read() const {
    FragmentCounts counts;
    if (countsRasterized()) {
        counts.rasterized = queryResult(rasterizedQuery);
    }
    counts.passed = queryResult(passedQuery);
    return counts;
}
