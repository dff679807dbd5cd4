/*
 * Checks doorway culling against a fixed corridor scene. Each case builds a camera and combines
 * its projection and view into a ViewVolume. It also builds the two doorways at z -1 and z 61 with
 * their open states, then asks visibleArea which named boxes show. A second test checks that a box
 * seen only through an open doorway gets exactly the doorway's screen rectangle. The remaining
 * tests pin down ViewVolume's screen rectangles and depth limits and the BoundingBox helpers the
 * culling builds on.
 */
#include "camera/Camera.h"
#include "camera/DoorwayCulling.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A corridor along +z closed by two bulkheads, each with a door in its tunnel, in world units.
struct NamedBox {
    const char* name;
    BoundingBox box;
};

// visibleNames returns names in this array's order, so every expected list in viewCases must
// follow the same order.
const NamedBox scenery[] = {
    {"entry tunnel", {{-1.5f, -9.55f, -14.5f}, {1.5f, -6.0f, -0.5f}}},
    {"entry door", {{-1.0f, -9.58f, -1.08f}, {1.0f, -5.58f, -0.92f}}},
    {"first section", {{-10.5f, -10.5f, 0.0f}, {10.5f, 10.5f, 20.0f}}},
    {"fan", {{-10.0f, -10.0f, 9.0f}, {10.0f, 10.0f, 11.0f}}},
    // In view from the tunnel, but off the line of sight through the doorway.
    {"side panel", {{5.0f, -8.0f, 9.0f}, {6.0f, -7.0f, 10.0f}}},
    {"last section", {{-10.5f, -10.5f, 40.0f}, {10.5f, 10.5f, 60.0f}}},
    {"exit door", {{-1.0f, -9.58f, 60.92f}, {1.0f, -5.58f, 61.08f}}},
    {"exit tunnel", {{-1.5f, -9.55f, 61.5f}, {1.5f, -6.0f, 74.5f}}},
};

// The opening matches the door boxes in scenery: 2 wide, 4 tall and 0.16 deep around z. The plane
// point sits at its centre height, (-9.58 + -5.58) / 2 = -7.58. The normal is +z for both doorways
// whichever side the eye is on.
Doorway doorwayAt(float z, bool open) {
    Doorway doorway;
    doorway.opening = {{-1.0f, -9.58f, z - 0.08f}, {1.0f, -5.58f, z + 0.08f}};
    doorway.planePoint = glm::vec3(0.0f, -7.58f, z);
    doorway.planeNormal = glm::vec3(0.0f, 0.0f, 1.0f);
    doorway.open = open;
    return doorway;
}

// One camera pose and pair of door states, with the names expected to pass in scenery order.
struct ViewCase {
    const char* situation;
    glm::vec3 eye;
    float yawDegrees;  // 180 looks along +z, 0 along -z
    bool entryOpen;
    bool exitOpen;
    std::vector<std::string> visible;
};

// The eye height -7.55 lies inside the tunnels' y range of -9.55 to -6.0. A closed door hides what
// lies past it but still shows itself, as the first case lists the entry door.
const ViewCase viewCases[] = {
    {"start, door closed", {0.0f, -7.55f, -5.9f}, 180.0f, false, false, {"entry tunnel", "entry door"}},
    {"start, door open",
     {0.0f, -7.55f, -5.9f},
     180.0f,
     true,
     false,
     {"entry tunnel", "entry door", "first section", "fan", "last section", "exit door"}},
    {"start, door open, looking back", {0.0f, -7.55f, -5.9f}, 0.0f, true, false, {"entry tunnel"}},
    {"corridor, exit closed", {0.0f, -7.55f, 30.0f}, 180.0f, false, false, {"last section", "exit door"}},
    {"corridor, exit open",
     {0.0f, -7.55f, 30.0f},
     180.0f,
     false,
     true,
     {"last section", "exit door", "exit tunnel"}},
    {"corridor, looking back at the closed entry",
     {0.0f, -7.55f, 30.0f},
     0.0f,
     false,
     false,
     {"entry tunnel", "entry door", "first section", "fan", "side panel"}},
    {"in the open doorway",
     {0.0f, -7.55f, -1.0f},
     180.0f,
     true,
     false,
     {"entry tunnel", "entry door", "first section", "fan", "side panel", "last section", "exit door"}},
};

// Each scenery box is tested on its own against both doorways, entry first. The volume gets the
// eye position and the product of projection and view, so names come back in scenery order for
// direct comparison.
std::vector<std::string> visibleNames(const ViewCase& view) {
    Camera camera;
    camera.position = view.eye;
    camera.yaw = view.yawDegrees;
    const ViewVolume volume(camera.position, projectionMatrix(camera) * camera.viewMatrix());
    const std::vector<Doorway> doorways = {doorwayAt(-1.0f, view.entryOpen), doorwayAt(61.0f, view.exitOpen)};
    std::vector<std::string> names;
    for (const NamedBox& object : scenery) {
        if (visibleArea(object.box, volume, doorways)) {
            names.emplace_back(object.name);
        }
    }
    return names;
}

TEST(DoorwayCulling, VisibleSetsForCameraPosesAndDoorStates) {
    for (const ViewCase& view : viewCases) {
        // All cases share one test, so the situation string labels which one failed.
        EXPECT_EQ(visibleNames(view), view.visible) << view.situation;
    }
}

// From the start pose the opening is about 5 units ahead and spans less than half the screen's NDC
// width of 2. Clipping the first section to it must therefore shrink the section's rectangle to
// exactly the opening's.
TEST(DoorwayCulling, AnObjectBeyondAnOpenDoorwayShowsOnlyWithinItsScreenRectangle) {
    Camera camera;
    camera.position = glm::vec3(0.0f, -7.55f, -5.9f);
    const ViewVolume volume(camera.position, projectionMatrix(camera) * camera.viewMatrix());
    const Doorway doorway = doorwayAt(-1.0f, true);
    // scenery[2] is the first section, which lies wholly past the entry doorway.
    const std::optional<ScreenRect> area = visibleArea(scenery[2].box, volume, {doorway});
    ASSERT_TRUE(area.has_value());
    const ScreenRect opening = volume.screenRect(doorway.opening);
    EXPECT_EQ(area->min, opening.min);
    EXPECT_EQ(area->max, opening.max);
    EXPECT_LT(opening.max.x - opening.min.x, 1.0f);
}

TEST(ViewVolume, BoxesReachingBehindTheEyeCoverTheWholeScreen) {
    Camera camera;  // at z -5.9, looking along +z
    const ViewVolume volume(camera.position, projectionMatrix(camera) * camera.viewMatrix());
    // This box runs from z -7, behind the eye at -5.9, to z 0. Because it straddles the eye,
    // screenRect reports the full screen from -1 to 1.
    const ScreenRect around = volume.screenRect({{-1.0f, -9.0f, -7.0f}, {1.0f, -6.0f, 0.0f}});
    EXPECT_EQ(around.min, glm::vec2(-1.0f));
    EXPECT_EQ(around.max, glm::vec2(1.0f));
    const ScreenRect ahead = volume.screenRect({{-0.1f, -7.65f, 4.0f}, {0.1f, -7.45f, 5.0f}});
    EXPECT_GT(ahead.min.x, -0.1f);
    EXPECT_LT(ahead.max.x, 0.1f);
    // mayContain rejects a box wholly behind the eye and one about 406 units ahead, but keeps one
    // about 206 ahead, so its far limit lies between those distances.
    EXPECT_FALSE(volume.mayContain({{-1.0f, -9.0f, -20.0f}, {1.0f, -6.0f, -7.0f}}));
    EXPECT_FALSE(volume.mayContain({{-1.0f, -9.0f, 400.0f}, {1.0f, -6.0f, 410.0f}}));
    EXPECT_TRUE(volume.mayContain({{-1.0f, -9.0f, 200.0f}, {1.0f, -6.0f, 210.0f}}));
}

TEST(BoundingBox, TransformedIsTheBoxAroundTheMovedCorners) {
    const BoundingBox leaf{{-1.0f, -2.0f, -0.1f}, {1.0f, 2.0f, 0.1f}};
    // Rotating 90 degrees about y swaps the leaf's x and z half-extents (1 and 0.1), and the
    // translation then moves it to y -7.5 and z 60. The world box is therefore x -0.1..0.1, y
    // -9.5..-5.5 and z 59..61.
    const glm::mat4 turned = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, -7.5f, 60.0f)),
                                         glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    const BoundingBox world = leaf.transformed(turned);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(world.min[axis], glm::vec3(-0.1f, -9.5f, 59.0f)[axis], 1e-5f) << axis;
        EXPECT_NEAR(world.max[axis], glm::vec3(0.1f, -5.5f, 61.0f)[axis], 1e-5f) << axis;
    }
    // A point inside the box is at distance zero. The point (3.1, -7, 65) is 3 past max x and 4
    // past max z, giving 9 + 16.
    EXPECT_EQ(world.distanceSquaredTo(glm::vec3(0.0f, -7.0f, 60.0f)), 0.0f);
    EXPECT_NEAR(world.distanceSquaredTo(glm::vec3(3.1f, -7.0f, 65.0f)), 9.0f + 16.0f, 1e-4f);
}

// An empty box stays empty under a transform and is infinitely far from every point. The first
// include makes the box that single point, and later includes only widen it.
TEST(BoundingBox, AnEmptyBoxGrowsAroundWhatItIncludes) {
    BoundingBox box = BoundingBox::empty();
    EXPECT_TRUE(box.isEmpty());
    EXPECT_TRUE(box.transformed(glm::translate(glm::mat4(1.0f), glm::vec3(1.0f, 2.0f, 3.0f))).isEmpty());
    EXPECT_EQ(box.distanceSquaredTo(glm::vec3(0.0f)), std::numeric_limits<float>::infinity());

    box.include({1.0f, -2.0f, 3.0f});
    EXPECT_FALSE(box.isEmpty());
    EXPECT_EQ(box.min, glm::vec3(1.0f, -2.0f, 3.0f));
    EXPECT_EQ(box.max, glm::vec3(1.0f, -2.0f, 3.0f));
    box.include({-1.0f, 4.0f, 0.0f});
    EXPECT_EQ(box.min, glm::vec3(-1.0f, -2.0f, 0.0f));
    EXPECT_EQ(box.max, glm::vec3(1.0f, 4.0f, 3.0f));

    EXPECT_EQ(box.corner(0), box.min);
    EXPECT_EQ(box.corner(7), box.max);
    // Index 5 has bits 0 and 2 set and yields max x, min y and max z, which is (1, -2, 3) for this
    // box.
    EXPECT_EQ(box.corner(5), glm::vec3(1.0f, -2.0f, 3.0f));
    std::set<std::tuple<float, float, float>> corners;
    for (int index = 0; index < 8; ++index) {
        const glm::vec3 corner = box.corner(index);
        corners.insert({corner.x, corner.y, corner.z});
    }
    // Eight distinct corners show that each index picks a different min/max combination; this
    // needs nonzero extent on all three axes.
    EXPECT_EQ(corners.size(), 8u);
}

}  // namespace
