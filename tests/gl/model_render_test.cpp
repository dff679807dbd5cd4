// Renders every generated model into an offscreen frame the way the level draws it, checks that the
// model covers the screen where it stands, and keeps the pictures in test-output/ for a human look.
#include "import/ObjectLoader.h"

#include "render/Material.h"
#include "render/Mesh.h"
#include "render/Shader.h"
#include "render/Texture.h"
#include "render_test_support.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <vector>

namespace {

constexpr int frameWidth = 480;
constexpr int frameHeight = 360;
const unsigned char background[3] = {77, 0, 77};

class OffscreenFrame {
public:
    OffscreenFrame() {
        glGenFramebuffers(1, &framebuffer);
        glGenRenderbuffers(2, renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, frameWidth, frameHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, frameWidth, frameHeight);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
        glViewport(0, 0, frameWidth, frameHeight);
    }
    ~OffscreenFrame() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteRenderbuffers(2, renderbuffers);
        glDeleteFramebuffers(1, &framebuffer);
    }
    OffscreenFrame(const OffscreenFrame&) = delete;
    OffscreenFrame& operator=(const OffscreenFrame&) = delete;

    bool complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

    // Bottom row first, 3 bytes a pixel.
    std::vector<unsigned char> pixels() const {
        std::vector<unsigned char> rgb(3 * frameWidth * frameHeight);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, frameWidth, frameHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        return rgb;
    }

private:
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {0, 0};
};

void savePng(const std::string& path, const std::vector<unsigned char>& bottomRowFirst) {
    std::vector<unsigned char> topRowFirst;
    for (int row = frameHeight - 1; row >= 0; --row) {
        const auto begin = bottomRowFirst.begin() + 3 * frameWidth * row;
        topRowFirst.insert(topRowFirst.end(), begin, begin + 3 * frameWidth);
    }
    writePngPixels(path, frameWidth, frameHeight, topRowFirst);
}

struct Box {
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};
};

Box modelBox(const MeshData& data) {
    Box box;
    for (const VertexRecord& record : data.records) {
        box.low = glm::min(box.low, record.position);
        box.high = glm::max(box.high, record.position);
    }
    return box;
}

struct Rect {
    int left = frameWidth, bottom = frameHeight, right = 0, top = 0;
};

// The screen rectangle the box's corners project into, clamped to the frame.
Rect screenRect(const Box& box, const glm::mat4& viewProjection) {
    Rect rect;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 point((corner & 1) ? box.high.x : box.low.x, (corner & 2) ? box.high.y : box.low.y,
                              (corner & 4) ? box.high.z : box.low.z);
        const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * frameWidth);
        const int y = static_cast<int>((ndc.y * 0.5f + 0.5f) * frameHeight);
        rect.left = std::max(0, std::min(rect.left, x));
        rect.bottom = std::max(0, std::min(rect.bottom, y));
        rect.right = std::min(frameWidth, std::max(rect.right, x));
        rect.top = std::min(frameHeight, std::max(rect.top, y));
    }
    return rect;
}

Rect grown(Rect rect, int pixels) {
    return {std::max(0, rect.left - pixels), std::max(0, rect.bottom - pixels),
            std::min(frameWidth, rect.right + pixels), std::min(frameHeight, rect.top + pixels)};
}

bool isBackground(const std::vector<unsigned char>& rgb, int x, int y) {
    const unsigned char* pixel = &rgb[3 * (y * frameWidth + x)];
    return std::equal(pixel, pixel + 3, background);
}

// Share of the rectangle's pixels that differ from the background.
double coverage(const std::vector<unsigned char>& rgb, const Rect& rect) {
    long covered = 0, total = 0;
    for (int y = rect.bottom; y < rect.top; ++y) {
        for (int x = rect.left; x < rect.right; ++x) {
            covered += !isBackground(rgb, x, y);
            ++total;
        }
    }
    return total == 0 ? 0.0 : double(covered) / double(total);
}

long drawnOutside(const std::vector<unsigned char>& rgb, const Rect& rect) {
    long drawn = 0;
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            const bool inside = x >= rect.left && x < rect.right && y >= rect.bottom && y < rect.top;
            drawn += !inside && !isBackground(rgb, x, y);
        }
    }
    return drawn;
}

void setFrameUniforms(const Shader& shader, const glm::vec3& eye, const glm::vec3& target,
                      const glm::mat4& view, const glm::mat4& projection) {
    const GLuint program = shader.program;
    glUseProgram(program);
    const glm::vec4 lightPosition(eye, 1.0f);
    const glm::vec3 lightDirection = glm::normalize(target - eye);
    glUniform1i(glGetUniformLocation(program, "bOn"), 1);
    glUniform4fv(glGetUniformLocation(program, "lightpos"), 1, &lightPosition[0]);
    glUniform3fv(glGetUniformLocation(program, "lightdir"), 1, &lightDirection[0]);
    glUniform3fv(glGetUniformLocation(program, "camPosition"), 1, &eye[0]);
    glUniformMatrix4fv(glGetUniformLocation(program, "projectionMatrix"), 1, GL_FALSE, &projection[0][0]);
    glUniformMatrix4fv(glGetUniformLocation(program, "viewMatrix"), 1, GL_FALSE, &view[0][0]);
}

struct View {
    std::string picture;
    glm::vec3 eye;
    glm::vec3 target;
};

// A three-quarter view from outside, far enough back for the whole model to fit the frame.
View outsideView(const std::string& picture, const Box& box) {
    const glm::vec3 centre = 0.5f * (box.low + box.high);
    const float radius = 0.5f * glm::length(box.high - box.low);
    return {picture, centre + glm::normalize(glm::vec3(0.55f, 0.4f, 1.0f)) * radius * 2.4f, centre};
}

class ModelRenderTest : public testing::Test {
protected:
    ModelRenderTest()
        : simple("Shader/simple.vert", "Shader/simple.frag"),
          skybox("Shader/skybox.vert", "Shader/skybox.frag") {
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    ~ModelRenderTest() override { releaseTextures(); }

    // Draws the mesh for the opaque and then the transparent pass, as the level does.
    std::vector<unsigned char> render(const ObjectLoader& loader, const Shader& shader, const View& view) {
        const glm::mat4 viewMatrix = glm::lookAt(view.eye, view.target, glm::vec3(0, 1, 0));
        const glm::mat4 projection =
            glm::perspective(glm::radians(50.0f), float(frameWidth) / float(frameHeight), 0.01f, 300.0f);
        glClearColor(background[0] / 255.0f, background[1] / 255.0f, background[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        setFrameUniforms(shader, view.eye, view.target, viewMatrix, projection);
        glGetError();
        loader.mesh->draw(glm::mat4(1.0f));
        loader.mesh->draw(glm::mat4(1.0f));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        std::vector<unsigned char> rgb = frame.pixels();
        savePng("test-output/models/" + view.picture + ".png", rgb);
        lastViewProjection = projection * viewMatrix;
        return rgb;
    }

    OffscreenFrame frame;
    Shader simple;
    Shader skybox;
    glm::mat4 lastViewProjection{1.0f};
};

TEST_F(ModelRenderTest, EveryModelCoversTheFrameWhereItStands) {
    ASSERT_TRUE(frame.complete());
    for (const GeneratedModel& model : generatedModels) {
        SCOPED_TRACE(model.file);
        const Shader& shader = model.skybox ? skybox : simple;
        std::unique_ptr<ObjectLoader> loader;
        glGetError();
        capturedStdout([&] {
            loader = std::make_unique<ObjectLoader>(model.file, const_cast<Shader*>(&shader), model.kind,
                                                    model.name);
        });
        // Every attribute the mesh binds is found in its program.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        const Box box = modelBox(loader->meshData);
        const std::string picture = std::filesystem::path(model.file).stem().string();
        if (model.skybox) {
            // The sky is seen from inside, wherever the viewer stands.
            const std::vector<unsigned char> rgb =
                render(*loader, shader, {picture, {40, -5, 30}, {40, -5, 31}});
            EXPECT_GT(coverage(rgb, Rect{0, 0, frameWidth, frameHeight}), 0.99);
            continue;
        }
        const std::vector<unsigned char> rgb = render(*loader, shader, outsideView(picture, box));
        const Rect place = grown(screenRect(box, lastViewProjection), 2);
        EXPECT_GT(coverage(rgb, place), 0.03);
        EXPECT_EQ(drawnOutside(rgb, place), 0);
    }
}

// The corridor as the player meets it: from inside, lit only by the flashlight and the ambient floor.
TEST_F(ModelRenderTest, CorridorSeenFromInsideIsLitByTheFlashlight) {
    std::unique_ptr<ObjectLoader> corridor;
    capturedStdout([&] {
        corridor =
            std::make_unique<ObjectLoader>("Meshes/corridor/corridor.dae", &simple, Textured, "Corridor");
    });
    // Looking down the open-ended section at the floor ahead; the far end shows the background.
    const std::vector<unsigned char> rgb =
        render(*corridor, simple, {"corridor_inside", {0, -6.5f, -9}, {0, -9.75f, 6}});
    EXPECT_GT(coverage(rgb, Rect{0, 0, frameWidth, frameHeight / 2}), 0.99);
    // The spot in the middle is brighter than the edge of the frame.
    const auto brightness = [&](int x, int y) {
        const unsigned char* pixel = &rgb[3 * (y * frameWidth + x)];
        return pixel[0] + pixel[1] + pixel[2];
    };
    int centre = 0, corner = 0;
    for (int d = -8; d <= 8; ++d) {
        centre += brightness(frameWidth / 2 + d, frameHeight / 2 + d);
        corner += brightness(10 + d + 8, 10 + d + 8);
    }
    EXPECT_GT(centre, 2 * corner);
}

// An untextured surface takes its normal from the screen-space slope of its position. A plate a
// million units out, where floats step by 1/16 and neighbouring pixels mostly share one position, has
// no slope there: it must still be lit like the same plate seen the same way near the origin, not
// drawn dark where the normal would have been NaN.
TEST_F(ModelRenderTest, UntexturedPlateWithoutScreenSlopeIsLitLikeOneWithIt) {
    std::unique_ptr<ObjectLoader> plate;
    capturedStdout([&] { plate = std::make_unique<ObjectLoader>(Quad, &simple, "Plate"); });
    plate->material->diffuse = glm::vec3(0.8f);
    const auto litPlate = [&](const glm::vec3& centre, const std::string& picture) {
        const glm::vec3 eye = centre + glm::vec3(0.0f, 0.0f, 2.5f);
        const glm::mat4 projection =
            glm::perspective(glm::radians(50.0f), float(frameWidth) / float(frameHeight), 0.01f, 300.0f);
        setFrameUniforms(simple, eye, centre, glm::lookAt(eye, centre, glm::vec3(0, 1, 0)), projection);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        plate->mesh->draw(glm::translate(glm::mat4(1.0f), centre));
        std::vector<unsigned char> rgb = frame.pixels();
        savePng("test-output/models/" + picture + ".png", rgb);
        return rgb;
    };
    const std::vector<unsigned char> near = litPlate(glm::vec3(0.0f), "plate_near");
    const std::vector<unsigned char> far = litPlate(glm::vec3(1.0e6f, 1.0e6f, 0.0f), "plate_far");

    // The middle of the frame, well inside the plate in both pictures.
    int darker = 0;
    for (int y = frameHeight / 2 - 60; y < frameHeight / 2 + 60; ++y) {
        for (int x = frameWidth / 2 - 60; x < frameWidth / 2 + 60; ++x) {
            const unsigned char* nearPixel = &near[3 * (y * frameWidth + x)];
            const unsigned char* farPixel = &far[3 * (y * frameWidth + x)];
            ASSERT_GT(nearPixel[0], 100) << x << " " << y;  // lit by the flashlight
            darker += farPixel[0] < nearPixel[0] * 9 / 10 ? 1 : 0;
        }
    }
    EXPECT_EQ(darker, 0);
}

}  // namespace
