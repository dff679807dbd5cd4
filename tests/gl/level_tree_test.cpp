// The scene each shipped level builds, written out node by node (IDs, order, transforms, models,
// templates, sounds, flags, animations) with the order of its physics bodies, against the tree the
// game built before its levels were files.
#include "level_test_support.h"

#include "import/ObjectLoader.h"
#include "levelfile/LevelNames.h"
#include "physics/BulletPhysics.h"
#include "physics/PhysicsTemplate.h"
#include "physics/PhysicsTemplateCatalogue.h"
#include "scene/Animation.h"
#include "scene/AnimationSteps.h"
#include "scene/SceneObject.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

using LevelTree = BuiltLevelTest;

// Four decimals, with no "-0.0000" from a rotation's rounding.
std::string number(double value) {
    char text[32];
    // For example, -0.00004 times 10000 rounds to -0.0, which compares equal to 0.0 and is printed
    // as 0.0000.
    const double rounded = std::round(value * 10000.0) / 10000.0;
    std::snprintf(text, sizeof text, "%.4f", rounded == 0.0 ? 0.0 : rounded);
    return text;
}

std::string stepName(StepFunction function) {
    // Steps are recognised by function pointer. Any step function outside these six prints as
    // unknown.
    const std::pair<StepFunction, const char*> names[] = {
        {moveUp, "moveUp"},       {rotateZ, "rotateZ"},           {rotateYBackwards, "rotateYBackwards"},
        {refillAir, "refillAir"}, {refillEnergy, "refillEnergy"}, {drainAir, "drainAir"},
    };
    for (const auto& [known, name] : names) {
        if (known == function) {
            return name;
        }
    }
    return "unknown";
}

class TreeWriter {
public:
    // Maps each loaded model's mesh to its name so write can name a mesh object's model. A mesh
    // not listed prints an empty name, because operator[] inserts one.
    explicit TreeWriter(const Level& level) {
        for (const ObjectLoader* model :
             {level.separation.get(), level.separationDoor.get(), level.corridorWithWindow.get(),
              level.corridorWindow.get(), level.corridorModel.get(), level.skybox.get(),
              level.cubeObstacle.get(), level.barObstacle.get(), level.airTube.get(), level.airStation.get(),
              level.airStationDisplay.get(), level.airStationTorus.get(), level.airFan.get()}) {
            modelNames[model->mesh] = model->name;
        }
    }

    void write(const SceneObject& object, int depth) {
        // Each node gets one line, indented two spaces per depth. It lists kind and ID, then for
        // mesh objects the model and body as mass/group/mask/kinematic/shape type, then sound,
        // flags, every animation step and the local transform. Children follow in stored order, so
        // reordering them changes the text.
        out << std::string(static_cast<size_t>(depth) * 2, ' ');
        const auto* meshObject = dynamic_cast<const MeshSceneObject*>(&object);
        out << (meshObject != nullptr ? "mesh" : "node") << " " << object.id;
        if (meshObject != nullptr) {
            out << " model=\"" << modelNames[meshObject->mesh] << "\"";
            if (const PhysicsTemplate* body = meshObject->physicsTemplate) {
                out << " body=" << number(body->mass) << "/" << body->group << "/" << body->mask << "/"
                    << (body->kinematic ? "kinematic" : "") << "/" << body->shape->getShapeType()
                    << (body->triggerShape ? "+trigger" : "");
            }
        }
        if (!object.soundName.empty()) {
            out << " sound=" << object.soundName;
        }
        out << (object.levelExit ? " exit" : "") << (object.collectable ? " collectable" : "");
        for (const auto& animation : object.animations) {
            for (const auto& step : animation->steps) {
                out << " anim=" << stepName(step->function) << "/" << number(step->rate) << "/"
                    << number(step->limit) << "/" << step->waitForTrigger << step->limited << step->repeat;
            }
        }
        out << " local=";
        // Twelve numbers: rows 0 to 2 of each of the four columns, leaving out the bottom row,
        // with no comma after the last.
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 3; ++row) {
                out << number(object.localTransform[column][row]) << (column == 3 && row == 2 ? "" : ",");
            }
        }
        out << "\n";
        for (const auto& child : object.children) {
            write(*child, depth + 1);
        }
    }

    void writeBodies() {
        const btCollisionObjectArray& bodies = BulletPhysics::dynamicsWorld->getCollisionObjectArray();
        // Lists bodies in the world's order. Each line gives the ID of the scene object in the
        // body's user pointer (0 when it has none) and the body's filter group.
        for (int index = 0; index < bodies.size(); ++index) {
            const auto* owner = static_cast<const SceneObject*>(bodies[index]->getUserPointer());
            out << "body " << (owner != nullptr ? owner->id : 0) << " "
                << bodies[index]->getBroadphaseHandle()->m_collisionFilterGroup << "\n";
        }
    }

    std::ostringstream out;

private:
    std::map<const Mesh*, std::string> modelNames;
};

std::string expectedTree(int32_t number) {
    // Reads the expected text from the source tree, not the working directory. A missing file
    // yields an empty string, which the test rejects before comparing.
    std::ifstream file(std::string(CORVALEN_SOURCE_DIR) + "/tests/gl/level-trees/level" +
                       std::to_string(number) + ".txt");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST_F(LevelTree, EachShippedLevelBuildsTheSameTreeAndBodies) {
    for (int32_t number : {1, 2}) {
        rebuild(number);
        TreeWriter writer(*level);
        writer.write(*level->scene, 0);
        writer.writeBodies();
        const std::string expected = expectedTree(number);
        ASSERT_FALSE(expected.empty()) << "level " << number;
        EXPECT_EQ(writer.out.str(), expected) << "level " << number;
    }
}

// The reader checks a file's names against its own lists; each of them must build what it names.
TEST_F(LevelTree, EveryNameAFileMayUseBuildsItsObjectOrTemplate) {
    // Builds an extra level description with one placement per prototype name and one loose
    // object, with ID 7, per loose model name. It is loaded as the last level, whose number equals
    // the list's size.
    LevelDescription everything;
    everything.id = "names";
    for (const std::string_view name : levelPrototypeNames) {
        LevelPlacement copy;
        copy.prototype = std::string(name);
        everything.placements.push_back(copy);
    }
    for (const std::string_view name : looseObjectModelNames) {
        LevelPlacement loose;
        loose.kind = LevelPlacement::Kind::LooseObject;
        loose.model = std::string(name);
        loose.id = 7;
        everything.placements.push_back(loose);
    }
    level->levels.push_back(everything);
    rebuild(static_cast<int32_t>(level->levels.size()));
    // The first section is the third child of the scene's first child, and it must carry ID 10141.
    const SceneObject& firstSection = *level->scene->children.at(0)->children.at(2);
    ASSERT_EQ(firstSection.id, 10141);
    // The section's own air tube, then one object per name.
    EXPECT_EQ(firstSection.children.size(), 1 + levelPrototypeNames.size() + looseObjectModelNames.size());
    for (const std::string_view name : physicsTemplateNames) {
        EXPECT_NE(lookupPhysicsTemplate(std::string(name)), nullptr) << name;
    }
    // Removing the extra description and rebuilding level one leaves the shipped levels in place
    // for later tests in the suite.
    level->levels.pop_back();
    rebuild(1);
}

}  // namespace
