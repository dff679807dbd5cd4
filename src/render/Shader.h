// One linked GL program built from a vertex and a fragment source file.
// Owned by whoever creates it (the level, the head-up display, the debug drawer); meshes only point
// to it. Build and destroy it while the game's GL context is current. Any build failure ends the process.
#pragma once

#include <GL/glew.h>

#include <string>

class Shader {
public:
    Shader(const std::string& vertexPath, const std::string& fragmentPath);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    GLuint program = 0;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;

private:
    void compileShader(const std::string& path, GLenum type, GLuint& target);
};
