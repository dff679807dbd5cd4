/*
 * Tests that Shader compiles and links good source pairs, and that a missing, non-regular,
 * unreadable or broken source prints a message and exits with code 255. EXPECT_EXIT matches its
 * pattern against standard error, so the death tests build through buildWithOutputOnStderr, which
 * points standard output there inside the child. The shipped pairs are read from the relative
 * Shader/ folder, so that test depends on the working directory.
 */
#include "render/Shader.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

const char* const goodVertex =
    "#version 330 core\nin vec3 position;\nvoid main() { gl_Position = vec4(position, 1.0); }\n";
const char* const goodFragment = "#version 330 core\nout vec4 color;\nvoid main() { color = vec4(1.0); }\n";

// A fixed path under /tmp: writing the same name again overwrites the earlier source.
std::string writeSource(const std::string& name, const std::string& text) {
    const std::string path = "/tmp/corvalen-shader-test-" + name;
    std::ofstream(path) << text;
    return path;
}

// Builds a shader with standard output sent to standard error, where death tests read the message.
void buildWithOutputOnStderr(const std::string& vertex, const std::string& fragment) {
    // File descriptor 1 now refers to standard error. This runs only inside the death-test child,
    // so the parent's output is untouched.
    dup2(STDERR_FILENO, STDOUT_FILENO);
    Shader shader(vertex, fragment);
}

// The same, in a child that a source blocking for ever would otherwise hang: the alarm ends it.
void buildWatchedWithOutputOnStderr(const std::string& vertex, const std::string& fragment) {
    // Opening a FIFO with no writer blocks. After 60 seconds SIGALRM's default action kills the
    // child, so EXPECT_EXIT reports a signal instead of the test hanging.
    alarm(60);
    buildWithOutputOnStderr(vertex, fragment);
}

}  // namespace

TEST(Shader, GoodPairBuildsAndLinks) {
    Shader shader(writeSource("good.vert", goodVertex), writeSource("good.frag", goodFragment));
    EXPECT_NE(shader.program, 0u);
    EXPECT_TRUE(glIsShader(shader.vertexShader));
    EXPECT_TRUE(glIsShader(shader.fragmentShader));
    GLint linked = 0;
    glGetProgramiv(shader.program, GL_LINK_STATUS, &linked);
    EXPECT_EQ(linked, GL_TRUE);
}

TEST(Shader, EveryShippedPairBuildsAndLinks) {
    for (const std::string name : {"simple", "skybox", "hud", "physicDebug"}) {
        Shader shader("Shader/" + name + ".vert", "Shader/" + name + ".frag");
        GLint linked = 0;
        glGetProgramiv(shader.program, GL_LINK_STATUS, &linked);
        EXPECT_EQ(linked, GL_TRUE) << name;
    }
}

using ShaderDeathTest = ::testing::Test;

TEST_F(ShaderDeathTest, MissingSourceNamesThePathAndExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is anchored at both ends, so nothing else may be printed. Only the vertex path
    // is named, which means the build stops at the first file it cannot open.
    EXPECT_EXIT(buildWithOutputOnStderr("/tmp/does-not-exist.vert", "/tmp/also-missing.frag"),
                ::testing::ExitedWithCode(255), "^Failed to open file /tmp/does-not-exist.vert\n$");
}

TEST_F(ShaderDeathTest, BrokenFragmentPrintsTheCompilerLog) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string vertex = writeSource("ok.vert", goodVertex);
    const std::string fragment = writeSource("broken.frag", "#version 330 core\nvoid main() { nonsense }\n");
    EXPECT_EXIT(buildWithOutputOnStderr(vertex, fragment), ::testing::ExitedWithCode(255),
                "Failed to compile shader\n.*error");
}

TEST_F(ShaderDeathTest, SourceThatIsNoRegularFileNamesThePathAndExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string vertex = writeSource("ok.vert", goodVertex);
    const std::string fragment = writeSource("ok.frag", goodFragment);
    const std::string folder = "/tmp/corvalen-shader-test-folder.frag";
    const std::string fifo = "/tmp/corvalen-shader-test-fifo.vert";
    mkdir(folder.c_str(), 0700);
    mkfifo(fifo.c_str(), 0600);
    // /proc/self/mem is a regular file whose first bytes cannot be read.
    const std::string unreadable = "/proc/self/mem";
    struct Case {
        std::string vertex, fragment, named;
    };
    // The third field is the path the message must name. The folder case puts the bad file on the
    // fragment side, so the good vertex source is read first.
    const Case cases[] = {
        {vertex, folder, folder},
        {fifo, fragment, fifo},
        {unreadable, fragment, unreadable},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(buildWatchedWithOutputOnStderr(c.vertex, c.fragment), ::testing::ExitedWithCode(255),
                    "^Failed to open file " + c.named + "\n$");
    }
    // EXPECT_EXIT does not return early, so this cleanup runs after every case.
    rmdir(folder.c_str());
    std::remove(fifo.c_str());
}
