/*
 * Tests Hud. hudBarMatrix turns a counter into a bar matrix, and the Hud constructor builds a root
 * holding an air bar and an energy bar that share one quad mesh. updateBars writes each bar's
 * world transform from the player's air and energy, and a drawn frame shows each bar in its colour
 * at the expected pixels. The fixture sets air to 100 and energy to 25 before each test, so the
 * air bar is four times as long as the energy bar.
 */
#include "app/overlay/Hud.h"
#include "core/PlayerState.h"
#include "render/Mesh.h"
#include "scene/SceneObject.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

const int frameWidth = 800;
const int frameHeight = 600;

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        player.air = 100.0;
        player.energy = 25.0;
    }
    PlayerState player;
};

// Maps the quad's corners (-1,-1) and (1,1) through the matrix. The bar must span left..right in x
// and centreY ± 0.02 in y, so every bar is 0.04 high in device coordinates.
void expectBarEnds(const glm::mat4& matrix, float left, float right, float centreY) {
    const glm::vec4 lowLeft = matrix * glm::vec4(-1, -1, 0, 1);
    const glm::vec4 highRight = matrix * glm::vec4(1, 1, 0, 1);
    EXPECT_NEAR(lowLeft.x, left, 1e-6f);
    EXPECT_NEAR(highRight.x, right, 1e-6f);
    EXPECT_NEAR(lowLeft.y, centreY - 0.02f, 1e-6f);
    EXPECT_NEAR(highRight.y, centreY + 0.02f, 1e-6f);
}

TEST(HudBarMatrix, LengthIsProportionalToTheCounter) {
    // The left end stays at -0.95 and each 50 of the counter adds 0.2 of length: 0 gives zero
    // length, 100 ends at -0.55, and 150 ends at -0.35 with no clamp at 100.
    expectBarEnds(hudBarMatrix(-0.9f, 0.0), -0.95f, -0.95f, -0.9f);
    expectBarEnds(hudBarMatrix(-0.9f, 50.0), -0.95f, -0.75f, -0.9f);
    expectBarEnds(hudBarMatrix(-0.85f, 100.0), -0.95f, -0.55f, -0.85f);
    expectBarEnds(hudBarMatrix(-0.85f, 150.0), -0.95f, -0.35f, -0.85f);
}

TEST_F(HudTest, TwoBarsShareTheQuad) {
    Hud hud(&player);
    EXPECT_EQ(hud.root->id, 1);
    ASSERT_EQ(hud.root->hudChildren, (std::vector<HudSceneObject*>{hud.airBar, hud.energyBar}));
    EXPECT_EQ(hud.airBar->id, 200);
    EXPECT_EQ(hud.energyBar->id, 201);
    EXPECT_EQ(hud.airBar->color, glm::vec3(0, 0, 1));
    EXPECT_EQ(hud.energyBar->color, glm::vec3(1, 1, 0));
    EXPECT_EQ(hud.airBar->opacity, 0.5f);
    EXPECT_EQ(hud.energyBar->opacity, 0.5f);
    EXPECT_EQ(hud.airBar->mesh, hud.energyBar->mesh);
    EXPECT_EQ(hud.airBar->mesh->name, "Hud Bar");
    EXPECT_EQ(hud.airBar->mesh->shader, hud.shader);
}

TEST_F(HudTest, BarMatricesForFullAirAndQuarterEnergy) {
    Hud hud(&player);
    hud.updateBars();
    const glm::mat4& air = hud.airBar->worldTransform;
    // Air 100 gives length 0.4, so the x scale is its half, 0.2; the centre is -0.95 + 0.2 = -0.75
    // on row -0.9.
    EXPECT_FLOAT_EQ(air[0][0], 0.2f);
    EXPECT_FLOAT_EQ(air[1][1], 0.02f);
    EXPECT_FLOAT_EQ(air[2][2], 1.0f);
    EXPECT_FLOAT_EQ(air[3][0], -0.75f);
    EXPECT_FLOAT_EQ(air[3][1], -0.9f);
    EXPECT_FLOAT_EQ(air[3][2], 0.0f);
    const glm::mat4& energy = hud.energyBar->worldTransform;
    // Energy 25 gives length 0.1: half 0.05, centre -0.95 + 0.05 = -0.9, on row -0.85.
    EXPECT_FLOAT_EQ(energy[0][0], 0.05f);
    EXPECT_FLOAT_EQ(energy[1][1], 0.02f);
    EXPECT_FLOAT_EQ(energy[3][0], -0.9f);
    EXPECT_FLOAT_EQ(energy[3][1], -0.85f);
    // The matrix is handed over as it is, not combined with the bar's own transforms.
    EXPECT_EQ(hud.airBar->localTransform, glm::mat4(1.0f));
}

struct PixelBox {
    int count = 0;
    // The edges start at opposite extremes so the first add sets all four; count 0 with right -1
    // means no pixel was added.
    int left = frameWidth, right = -1, bottom = frameHeight, top = -1;
    void add(int x, int y) {
        ++count;
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
};

// Draws the display the way the main loop does, after each of the two level passes, and reads
// the frame back (row 0 at the bottom).
std::vector<uint8_t> renderHudFrame(Hud& hud) {
    glViewport(0, 0, frameWidth, frameHeight);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    hud.root->draw(0);
    hud.root->draw(0);
    // Four bytes per pixel; pack alignment 1 keeps rows tightly packed, matching the (y *
    // frameWidth + x) * 4 indexing below.
    std::vector<uint8_t> pixels(frameWidth * frameHeight * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Blend, depth and culling are switched off again so later tests start without them.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    return pixels;
}

TEST_F(HudTest, BarsAppearInTheirColoursAtTheLowerLeft) {
    Hud hud(&player);
    hud.updateBars();
    const std::vector<uint8_t> pixels = renderHudFrame(hud);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Both bars share one mesh and one material, yet each keeps its own colour.
    ASSERT_EQ(hud.airBar->mesh, hud.energyBar->mesh);
    PixelBox blue, yellow;
    int other = 0;  // lit pixels of any other colour
    for (int y = 0; y < frameHeight; ++y) {
        for (int x = 0; x < frameWidth; ++x) {
            const uint8_t* p = &pixels[(y * frameWidth + x) * 4];
            // Thresholds are used rather than exact values because the bars are drawn at opacity
            // 0.5 over black; any lit pixel that is neither blue nor yellow counts as other.
            if (p[0] < 16 && p[1] < 16 && p[2] > 100) {
                blue.add(x, y);
            } else if (p[0] > 100 && p[1] > 100 && p[2] < 16) {
                yellow.add(x, y);
            } else if (p[0] >= 16 || p[1] >= 16 || p[2] >= 16) {
                ++other;
            }
        }
    }
    // Air 100: x -0.95..-0.55, y -0.92..-0.88 in device coordinates.
    EXPECT_EQ(blue.left, 20);
    // x -0.95 maps to (1 - 0.95) / 2 * 800 = 20 and -0.55 maps to 180, giving columns 20..179; y
    // -0.92 maps to 0.08 / 2 * 600 = 24 and -0.88 to 36, giving rows 24..35.
    EXPECT_EQ(blue.right, 179);
    EXPECT_EQ(blue.bottom, 24);
    EXPECT_EQ(blue.top, 35);
    EXPECT_EQ(blue.count, 160 * 12);
    // Energy 25: x -0.95..-0.85, y -0.87..-0.83.
    EXPECT_EQ(yellow.left, 20);
    // x -0.85 maps to 60, giving columns 20..59 (40 wide); y -0.87 maps to 39 and -0.83 to 51,
    // giving rows 39..50.
    EXPECT_EQ(yellow.right, 59);
    EXPECT_EQ(yellow.bottom, 39);
    EXPECT_EQ(yellow.top, 50);
    EXPECT_EQ(yellow.count, 40 * 12);
    // No lit pixel of any other colour, so a bar drawn in the wrong colour or mixed with the other
    // would show up here.
    EXPECT_EQ(other, 0);
}

}  // namespace
