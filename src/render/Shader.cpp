/*
 * Builds one GL program. The constructor creates it, has compileShader read, create and compile
 * the vertex and then the fragment source into the two shader fields, attaches both and links. The
 * destructor releases all three names. An unreadable file, a name GL could not create or a failed
 * compile goes to fatalError with its reason, and a failed compile brings the driver's info log.
 */
#include "render/Shader.h"

#include "core/Console.h"
#include "core/RegularFile.h"
#include "core/StartupTimes.h"

#include <iostream>
#include <vector>

Shader::Shader(const std::string& vertexPath, const std::string& fragmentPath) {
    // Lives until the constructor returns, so whatever it records spans both compiles and the
    // link.
    const StartupStep timed(&StartupTimes::shadersMs);
    program = glCreateProgram();
    if (program == 0) {
        fatalError("Failed to create Shader Program");
    }
    compileShader(vertexPath, GL_VERTEX_SHADER, vertexShader);
    compileShader(fragmentPath, GL_FRAGMENT_SHADER, fragmentShader);
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // A link failure is not fatal: it shows as GL errors and uniforms that are never found.
    glLinkProgram(program);
}

Shader::~Shader() {
    glDeleteProgram(program);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
}

void Shader::compileShader(const std::string& path, GLenum type, GLuint& target) {
    std::string source;
    if (!readRegularFile(path, source)) {
        fatalError("Failed to open file " + path);
    }

    target = glCreateShader(type);
    if (target == 0) {
        fatalError("Didn't get valid Shaderfile");
    }
    const char* text = source.c_str();
    glShaderSource(target, 1, &text, nullptr);
    glCompileShader(target);

    GLint status = 0;
    glGetShaderiv(target, GL_COMPILE_STATUS, &status);
    if (status != 0 && glIsShader(target)) {
        return;
    }
    GLint logLength = 0;
    glGetShaderiv(target, GL_INFO_LOG_LENGTH, &logLength);
    // At least one byte, so a driver that reports no log still yields an empty, terminated string
    // for logText.
    std::vector<char> log(static_cast<size_t>(logLength > 0 ? logLength : 1), '\0');
    glGetShaderInfoLog(target, static_cast<GLsizei>(log.size()), nullptr, log.data());
    const std::string logText(log.data());
    fatalError("Failed to compile shader\n" + logText);
}
