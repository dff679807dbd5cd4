/*
 * Checks that placement builds a translation to the position followed by a rotation by the angle
 * in degrees about the normalised axis. It also checks attachByParentId, which hangs a new object
 * under a matching object below the root or, failing that, returns false and prints one line to
 * standard output.
 */
#include "level/LevelPlacement.h"
#include "scene/SceneObject.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

const glm::mat4 identity(1.0f);

TEST(LevelPlacement, TurnsAboutTheNormalisedAxisAtThePosition) {
    const glm::mat4 local = placement({2.0f, -8.21256f, 10.0f}, 30.0f, {0.0f, 0.4f, 1.0f});
    const glm::mat4 expected = glm::rotate(glm::translate(identity, glm::vec3(2.0f, -8.21256f, 10.0f)),
                                           glm::radians(30.0f), glm::normalize(glm::vec3(0.0f, 0.4f, 1.0f)));
    EXPECT_EQ(local, expected);
    // With no angle or axis given the result is the pure translation.
    EXPECT_EQ(placement({1.0f, 2.0f, 3.0f}), glm::translate(identity, glm::vec3(1.0f, 2.0f, 3.0f)));
}

TEST(LevelPlacement, AttachmentByParentIdReportsAMissingParent) {
    SceneObject root(identity, 1);
    root.addChild(new SceneObject(identity, 10131));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(attachByParentId(root, 10131, new SceneObject(identity, 5)));
    EXPECT_FALSE(attachByParentId(root, 1, new SceneObject(identity, 6)));  // the root itself is not searched
    EXPECT_FALSE(attachByParentId(root, 4242, new SceneObject(identity, 7)));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "couldn't find parent Object: 1\ncouldn't find parent Object: 4242\n");
    // Only the one successful attachment added a child under 10131.
    EXPECT_EQ(root.children[0]->children.size(), 1u);
}

}  // namespace
