// The whole game played by key presses alone, from the start position to "Game Over": the real Game
// runs frame by frame with a fixed frame time while the route's keys go through the key callback.
// The run is played once for the suite, with its best times kept in a scratch data folder; each
// test then checks one part of it against the frames recorded on the way.
#include "GameTestWindow.h"

#include "SceneWalk.h"
#include "ScratchFolder.h"
#include "playthrough_route.h"

#include "app/game/Game.h"
#include "app/window/Window.h"
#include "camera/CameraList.h"
#include "core/BestTimes.h"
#include "core/FrameState.h"
#include "core/GhostFile.h"
#include "core/GhostPlayback.h"
#include "core/PlayerState.h"
#include "core/Settings.h"
#include "level/Level.h"
#include "scene/SceneObject.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <IL/il.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int32_t entryDoorId = 10112;
constexpr int32_t exitDoorId = 10122;
constexpr int32_t frameLimitPerLevel = 4000;

struct FrameRecord {
    int32_t level;
    int32_t frame;  // within the level
    glm::vec3 eye;
    float roll;
    double air;
    double energy;
    float entryDoorRise;
    float exitDoorRise;
    std::optional<GhostSample> ghost;  // where the level's ghost stands
    std::string ghostSplit;            // the split against it the window shows, or ""
};

std::string describe(const FrameRecord& record) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "level %d frame %d: eye (%.3f, %.3f, %.3f) roll %.1f air %.2f energy %.2f", record.level,
                  record.frame, record.eye.x, record.eye.y, record.eye.z, record.roll, record.air,
                  record.energy);
    return text;
}

// The side of the corridor the player stands on, in [0, 360).
float sideOf(float roll) {
    const float side = std::fmod(roll, 360.0f);
    return side < 0.0f ? side + 360.0f : side;
}

const SceneObject* findById(const SceneObject& object, int32_t id) {
    if (object.id == id) {
        return &object;
    }
    for (const auto& child : object.children) {
        if (const SceneObject* found = findById(*child, id)) {
            return found;
        }
    }
    return nullptr;
}

// How far a door has slid up out of its frame.
float doorRise(const Level& level, int32_t doorId) {
    const SceneObject* door = findById(*level.scene, doorId);
    return door != nullptr ? door->animationTransform[3][1] : NAN;
}

// Draws the frame that has just run once more into the back buffer and reads it back as RGB.
std::vector<unsigned char> redrawnFrame(Game& game, int width, int height) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    game.level->render(0);
    game.hud.root->draw(0);
    game.level->render(1);
    game.hud.root->draw(0);
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// The frame as culling left it, against every mesh object drawn whole: the next frame's update
// works out what it sees afresh.
size_t pixelsCullingChanged(Game& game, const std::vector<unsigned char>& culled, int width, int height) {
    frameState.frustumCulling = false;
    for (MeshSceneObject* meshObject : meshObjectsBelow(*game.level->scene)) {
        meshObject->visible = true;
    }
    const Camera& camera = currentCameraRef();
    game.level->view.update(camera, projectionMatrix(camera));
    const std::vector<unsigned char> everything = redrawnFrame(game, width, height);
    frameState.frustumCulling = true;
    size_t differing = 0;
    for (size_t channel = 0; channel < culled.size(); channel += 3) {
        differing +=
            std::equal(culled.begin() + channel, culled.begin() + channel + 3, everything.begin() + channel)
                ? 0
                : 1;
    }
    return differing;
}

struct PixelChange {
    size_t differing = 0;  // pixels with any channel changed
    int largest = 0;       // the largest change of one channel, in levels of 255
};

// The frame drawn with the sky within the union of rectangles around whole panes, as it was drawn
// before the sky went into slices, against `sliced`.
PixelChange pixelsSkySlicesChanged(Game& game, const std::vector<unsigned char>& sliced, int width,
                                   int height) {
    const Camera& camera = currentCameraRef();
    game.level->view.skyInSlices = false;
    game.level->view.update(camera, projectionMatrix(camera));
    const std::vector<unsigned char> whole = redrawnFrame(game, width, height);
    game.level->view.skyInSlices = true;
    game.level->view.update(camera, projectionMatrix(camera));
    PixelChange change;
    for (size_t pixel = 0; pixel < sliced.size(); pixel += 3) {
        int largest = 0;
        for (size_t channel = pixel; channel < pixel + 3; ++channel) {
            largest = std::max(largest, std::abs(int{sliced[channel]} - int{whole[channel]}));
        }
        change.differing += largest > 0 ? 1 : 0;
        change.largest = std::max(change.largest, largest);
    }
    return change;
}

// Saves the frame that has just run as a PNG, and checks that culling changed none of its pixels
// and that drawing the sky in slices changed next to none.
void saveSnapshot(Game& game, const std::string& name) {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(game.window->handle, &width, &height);
    // A draw moves animated textures on by its frame time: both redraws show the frame's own.
    const double frameDeltaT = frameState.deltaT;
    frameState.deltaT = 0.0;
    std::vector<unsigned char> pixels = redrawnFrame(game, width, height);
    const PixelChange skyChange = pixelsSkySlicesChanged(game, pixels, width, height);
    EXPECT_LE(skyChange.differing, pixels.size() / 3 / 200) << name;
    EXPECT_LE(skyChange.largest, 2) << name;
    EXPECT_EQ(pixelsCullingChanged(game, pixels, width, height), 0u) << name;
    frameState.deltaT = frameDeltaT;

    const std::filesystem::path folder = "test-output/playthrough";
    std::filesystem::create_directories(folder);
    const ILuint image = ilGenImage();
    ilBindImage(image);
    ilTexImage(width, height, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, pixels.data());
    ilEnable(IL_FILE_OVERWRITE);
    ilSaveImage((folder / (name + ".png")).string().c_str());
    ilDeleteImage(image);
}

// The frame that has just run drawn again, with and without the ghost: the first saved as a PNG,
// and how many pixels the ghost changed.
size_t ghostPixels(Game& game, const std::string& name) {
    int width = 0;
    int height = 0;
    glfwGetFramebufferSize(game.window->handle, &width, &height);
    const double frameDeltaT = frameState.deltaT;
    frameState.deltaT = 0.0;
    const std::vector<unsigned char> without = redrawnFrame(game, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    game.renderWorld();
    std::vector<unsigned char> with(without.size());
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, with.data());
    frameState.deltaT = frameDeltaT;
    size_t differing = 0;
    for (size_t pixel = 0; pixel < with.size(); pixel += 3) {
        differing +=
            std::equal(with.begin() + pixel, with.begin() + pixel + 3, without.begin() + pixel) ? 0 : 1;
    }
    const std::filesystem::path folder = "test-output/playthrough";
    std::filesystem::create_directories(folder);
    const ILuint image = ilGenImage();
    ilBindImage(image);
    ilTexImage(width, height, 1, 3, IL_RGB, IL_UNSIGNED_BYTE, with.data());
    ilEnable(IL_FILE_OVERWRITE);
    ilSaveImage((folder / (name + ".png")).string().c_str());
    ilDeleteImage(image);
    return differing;
}

// A frame of the slower play where the first play's ghost walks on ahead of the waiting player.
constexpr int32_t ghostAheadFrame = 2304;

struct Playthrough {
    std::vector<FrameRecord> frames;
    size_t ghostAheadPixels = 0;  // of the slower play's frame ghostAheadFrame in level 1
    std::string console;
    bool gameStoppedTheLoop = false;
    bool endedAfterLoop = false;
    int32_t levelAfterLoop = 0;
    RunNews news;  // what the run did to the best times
    std::string endCardTimes;
};

// How long the slower play-through stands at each level's waiting place.
constexpr int32_t slowerRunWaitFrames = 300;

// Plays the route with the best times kept in `dataFolder`, standing `idleFrames` longer at each
// level's waiting place (routeWaitFrame). Only a run without waiting saves snapshots.
Playthrough play(const std::string& dataFolder, int32_t idleFrames = 0) {
    Playthrough played;
    const Settings kept = settings;
    settings.music = false;
    settings.soundfx = false;
    settings.debugMode = false;
    resetFrameState();
    ilInit();

    testing::internal::CaptureStdout();
    Game* game = startGame(gameTestWindow());
    game->loadBestTimes(dataFolder);
    // Not running yet, so this only does the loop's set-up: viewport, captured and centred cursor.
    game->mainLoop();
    game->running = true;

    const std::vector<RouteInput>& route = playthroughRoute();
    const std::vector<RouteSnapshot>& snapshots = playthroughSnapshots();
    size_t nextInput = 0;
    size_t nextSnapshot = 0;
    int32_t level = game->level->currentLevel;
    int32_t frame = 0;
    while (frame < frameLimitPerLevel + idleFrames) {
        while (nextInput < route.size() && route[nextInput].level == level &&
               route[nextInput].frame + (route[nextInput].frame >= routeWaitFrame(level) ? idleFrames : 0) <=
                   frame) {
            game->input.push(keyEvent(route[nextInput].key, route[nextInput].action));
            ++nextInput;
        }
        if (!game->runFrame(routeFrameSeconds)) {
            played.gameStoppedTheLoop = true;
            break;
        }
        if (game->level->currentLevel != level) {
            level = game->level->currentLevel;
            frame = 0;
            continue;
        }
        const Camera& camera = *cameraList.at(0);
        const Split* split = game->ghostRace.splitShowing();
        played.frames.push_back({level, frame, camera.position, camera.roll, game->player->air,
                                 game->player->energy, doorRise(*game->level, entryDoorId),
                                 doorRise(*game->level, exitDoorId), game->ghostRace.pose(),
                                 split != nullptr ? split->text : ""});
        if (idleFrames != 0 && level == 1 && frame == ghostAheadFrame) {
            played.ghostAheadPixels = ghostPixels(*game, "L1-ghost-ahead");
        }
        while (idleFrames == 0 && nextSnapshot < snapshots.size() && snapshots[nextSnapshot].level == level &&
               snapshots[nextSnapshot].frame <= frame) {
            saveSnapshot(*game, "L" + std::to_string(level) + "-" + snapshots[nextSnapshot].name);
            ++nextSnapshot;
        }
        ++frame;
    }
    played.endedAfterLoop = game->flow == FlowState::Over;
    played.levelAfterLoop = game->level->currentLevel;
    played.news = game->runNews;
    played.endCardTimes = game->endCard.timesText;
    delete game;
    played.console = testing::internal::GetCapturedStdout();
    settings = kept;
    return played;
}

class PlaythroughTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        dataFolder = new ScratchFolder("records");
        played = new Playthrough(play(dataFolder->path()));
        firstLevelGhost = new std::string(readWholeFile(ghostFilePath(dataFolder->path(), "station.level1")));
    }
    static void TearDownTestSuite() {
        delete played;
        played = nullptr;
        delete slower;
        slower = nullptr;
        delete firstLevelGhost;
        firstLevelGhost = nullptr;
        delete dataFolder;
        dataFolder = nullptr;
    }

    // The record of a frame; fails the test when the run never got there.
    static const FrameRecord& at(int32_t level, int32_t frame) {
        for (const FrameRecord& record : played->frames) {
            if (record.level == level && record.frame == frame) {
                return record;
            }
        }
        ADD_FAILURE() << "the run never reached level " << level << " frame " << frame;
        static const FrameRecord missing{level, frame, glm::vec3(NAN), NAN, NAN, NAN, NAN, NAN, {}, ""};
        return missing;
    }

    static const FrameRecord* lastOfLevel(int32_t level) {
        const FrameRecord* last = nullptr;
        for (const FrameRecord& record : played->frames) {
            if (record.level == level) {
                last = &record;
            }
        }
        return last;
    }

    static size_t consolePosition(const std::string& line, size_t from = 0) {
        return played->console.find(line + "\n", from);
    }

    // The slower second play, with the first play's records and ghosts; played by the first test
    // that asks. Drawn small: only the times, the places and whether the ghost shows matter.
    static const Playthrough& slowerPlay() {
        if (slower == nullptr) {
            EXPECT_TRUE(resizeTestWindow(320, 240));
            slower = new Playthrough(play(dataFolder->path(), slowerRunWaitFrames));
            EXPECT_TRUE(resizeTestWindow(800, 600));
        }
        return *slower;
    }

    static Playthrough* played;
    static Playthrough* slower;
    static std::string* firstLevelGhost;  // level 1's ghost file as the first play left it
    static ScratchFolder* dataFolder;     // the best times and ghosts of both play-throughs
};

Playthrough* PlaythroughTest::played = nullptr;
Playthrough* PlaythroughTest::slower = nullptr;
std::string* PlaythroughTest::firstLevelGhost = nullptr;
ScratchFolder* PlaythroughTest::dataFolder = nullptr;

// The frame a route key press happens on.
int32_t routeFrame(int32_t level, int key, int occurrence) {
    for (const RouteInput& input : playthroughRoute()) {
        if (input.level == level && input.key == key && input.action == GLFW_PRESS && occurrence-- == 0) {
            return input.frame;
        }
    }
    ADD_FAILURE() << "the route has no such press";
    return -1;
}

TEST_F(PlaythroughTest, TheRouteHasNoEnterOrEscape) {
    for (const RouteInput& input : playthroughRoute()) {
        EXPECT_NE(input.key, GLFW_KEY_ENTER) << "level " << input.level << " frame " << input.frame;
        EXPECT_NE(input.key, GLFW_KEY_ESCAPE) << "level " << input.level << " frame " << input.frame;
    }
}

TEST_F(PlaythroughTest, SpaceOpensEachDoorAndThePlayerWalksThroughIt) {
    struct DoorUse {
        int32_t level;
        int spaceOccurrence;
        bool entry;
        float doorZ;
    };
    for (const DoorUse& use : {DoorUse{1, 0, true, -1.0f}, DoorUse{1, 3, false, 61.0f},
                               DoorUse{2, 0, true, -1.0f}, DoorUse{2, 3, false, 61.0f}}) {
        const int32_t spaceFrame = routeFrame(use.level, GLFW_KEY_SPACE, use.spaceOccurrence);
        const FrameRecord& before = at(use.level, spaceFrame - 1);
        const FrameRecord& risen = at(use.level, spaceFrame + 200);
        const float riseBefore = use.entry ? before.entryDoorRise : before.exitDoorRise;
        const float riseAfter = use.entry ? risen.entryDoorRise : risen.exitDoorRise;
        EXPECT_EQ(riseBefore, 0.0f) << describe(before);
        EXPECT_NEAR(riseAfter, 4.0f, 1e-3f) << describe(risen);
        EXPECT_LE(use.doorZ - before.eye.z, 3.0f) << "out of reach: " << describe(before);
        EXPECT_LT(before.eye.z, use.doorZ) << describe(before);
    }
    ASSERT_NE(lastOfLevel(1), nullptr);
    EXPECT_GT(lastOfLevel(1)->eye.z, 61.0f) << describe(*lastOfLevel(1));
}

// Between the blades means on the fan's free side, the one its bars leave open, while the player's
// sphere overlaps the blades' slab; that side is only reached by roll turns.
TEST_F(PlaythroughTest, EachFanIsPassedBetweenItsBladesOnTheSideItsBarsLeaveFree) {
    struct Fan {
        int32_t level;
        float z;
        float freeSide;
    };
    for (const Fan& fan : {Fan{1, 10.0f, 135.0f}, Fan{2, 10.0f, 315.0f}, Fan{2, 17.0f, 225.0f},
                           Fan{2, 30.0f, 45.0f}, Fan{2, 50.0f, 225.0f}}) {
        int inSlab = 0;
        bool beyond = false;
        for (const FrameRecord& record : played->frames) {
            if (record.level != fan.level) {
                continue;
            }
            if (std::fabs(record.eye.z - fan.z) < 1.5f) {
                ++inSlab;
                EXPECT_EQ(sideOf(record.roll), fan.freeSide)
                    << "fan at z " << fan.z << ": " << describe(record);
            }
            beyond = beyond || record.eye.z > fan.z + 3.6f;
        }
        EXPECT_GT(inSlab, 0) << "never in the blades of the fan at z " << fan.z;
        EXPECT_TRUE(beyond) << "never past the bars of the fan at z " << fan.z;
    }
}

TEST_F(PlaythroughTest, EveryTabStartsARollTurn) {
    EXPECT_EQ(played->console.find("can't determine which way to go"), std::string::npos);
}

TEST_F(PlaythroughTest, TheAirStationsRaiseAirAndEnergy) {
    for (int32_t level : {1, 2}) {
        const int32_t use = routeFrame(level, GLFW_KEY_SPACE, 1);
        const FrameRecord& before = at(level, use - 1);
        const FrameRecord& after = at(level, use + 150);
        EXPECT_GT(after.air, before.air + 20.0) << describe(before) << " then " << describe(after);
        EXPECT_GT(after.energy, before.energy + 20.0) << describe(before) << " then " << describe(after);
    }
    EXPECT_NE(consolePosition("increasing Energy"), std::string::npos);
}

// The exit's trigger volume sits at z 67.5 to 68.5 in the exit tunnel; nothing but touching it
// changes the level, as the route presses neither Enter nor Escape.
TEST_F(PlaythroughTest, TouchingTheExitTriggerBuildsLevelTwo) {
    const FrameRecord* last = lastOfLevel(1);
    ASSERT_NE(last, nullptr);
    EXPECT_GT(last->eye.z, 64.0f) << describe(*last);
    EXPECT_LT(std::fabs(last->eye.x), 1.5f) << describe(*last);
    const FrameRecord& first = at(2, 0);
    EXPECT_LT(first.eye.z, -4.0f) << describe(first);
    const size_t finished = consolePosition("You finished the Level");
    ASSERT_NE(finished, std::string::npos) << played->console;
    EXPECT_NE(consolePosition("Loading next level ...", finished), std::string::npos);
    EXPECT_EQ(consolePosition("You finished the Level", finished + 1), std::string::npos);
}

TEST_F(PlaythroughTest, TouchingTheSecondExitEndsTheGameWithTheCongratulation) {
    const FrameRecord* last = lastOfLevel(2);
    ASSERT_NE(last, nullptr);
    EXPECT_GT(last->eye.z, 64.0f) << describe(*last);
    EXPECT_GT(last->air, 0.0) << describe(*last);
    EXPECT_TRUE(played->gameStoppedTheLoop);
    EXPECT_TRUE(played->endedAfterLoop);
    EXPECT_EQ(played->levelAfterLoop, 3);
    const size_t congratulation = consolePosition("Congratulations, you have finished the game...");
    ASSERT_NE(congratulation, std::string::npos) << played->console;
    EXPECT_GT(congratulation, consolePosition("Loading next level ..."));
    EXPECT_NE(consolePosition("Game Over", congratulation), std::string::npos);
}

// Each time from the first play-through in the order the file and the news keep them: levels, run.
std::vector<double> timesOf(const RunNews& news) {
    std::vector<double> times;
    for (const TimeNews& level : news.levels) {
        times.push_back(level.seconds.value_or(NAN));
    }
    times.push_back(news.run.seconds.value_or(NAN));
    return times;
}

TEST_F(PlaythroughTest, ThePlayThroughSetsEveryBestTimeAndASlowerOneLeavesThem) {
    const std::filesystem::path recordsPath = dataFolder->path() / "records.txt";
    const std::string written = readWholeFile(recordsPath);
    BestTimes best;
    ASSERT_EQ(parseBestTimes(written, best), "") << written;
    const std::vector<double> first = timesOf(played->news);
    const std::vector<double> kept = {best.levelSeconds[0].value_or(NAN), best.levelSeconds[1].value_or(NAN),
                                      best.runSeconds.value_or(NAN)};
    EXPECT_EQ(kept, first) << written;
    // Each level's time is its frames of play, the run both levels.
    ASSERT_NE(lastOfLevel(1), nullptr);
    EXPECT_NEAR(first[0], (lastOfLevel(1)->frame + 1) * routeFrameSeconds, 0.05);
    EXPECT_NEAR(first[2], first[0] + first[1], 0.002);
    EXPECT_EQ(played->endCardTimes.find("(was"), std::string::npos) << played->endCardTimes;
    EXPECT_NE(played->endCardTimes.find("Run\t"), std::string::npos) << played->endCardTimes;

    const Playthrough& slower = slowerPlay();
    ASSERT_TRUE(slower.endedAfterLoop) << "the slower run did not reach the end";
    const std::vector<double> second = timesOf(slower.news);
    for (size_t time = 0; time < first.size(); ++time) {
        const TimeNews& news = time < 2 ? slower.news.levels[time] : slower.news.run;
        EXPECT_TRUE(news.countsForRecord) << time;
        EXPECT_FALSE(news.newBest) << time;
        EXPECT_EQ(news.previousBest, first[time]) << time;
        EXPECT_GT(second[time], first[time] + 4.9) << time;
    }
    EXPECT_EQ(readWholeFile(recordsPath), written);
    EXPECT_EQ(readWholeFile(ghostFilePath(dataFolder->path(), "station.level1")), *firstLevelGhost)
        << "a slower play replaces no fitting ghost";
    EXPECT_EQ(slower.endCardTimes.find("New best"), std::string::npos) << slower.endCardTimes;

    // The next start's level card shows the best time.
    std::unique_ptr<Game> next = startQuietGame();
    next->loadBestTimes(dataFolder->path());
    EXPECT_EQ(next->overlayFrame(gameTestWindow().framebufferSize()).levelBestSeconds, first[0]);
    endQuietGame(next);
}

}  // namespace

namespace {

// The first play found no ghost and kept one of each level; the slower second play, which shares its
// records, raced them: each ghost stands where the first play's player stood at the same level time,
// and the splits at the doors and exits say how far the slower play fell behind.
TEST_F(PlaythroughTest, TheFirstPlaysGhostsRaceTheSlowerPlay) {
    for (const FrameRecord& record : played->frames) {
        ASSERT_FALSE(record.ghost) << "no ghost before the first play: " << describe(record);
        ASSERT_EQ(record.ghostSplit, "") << describe(record);
    }
    for (const char* key : {"station.level1", "station.level2"}) {
        GhostRun kept;
        const std::string bytes = readWholeFile(ghostFilePath(dataFolder->path(), key));
        ASSERT_EQ(parseGhostFile(bytes, kept), "") << key;
        EXPECT_LT(bytes.size(), 100.0 * 1024.0 * (kept.levelSeconds / 60.0)) << key;
        EXPECT_EQ(kept.doorSeconds.size(), 2u) << key;
    }
    const Playthrough& racing = slowerPlay();
    const auto slowerAt = [&](int32_t level, int32_t frame) -> const FrameRecord* {
        for (const FrameRecord& record : racing.frames) {
            if (record.level == level && record.frame == frame) {
                return &record;
            }
        }
        return nullptr;
    };
    // Up to the waiting place both plays are the same: the ghost stands on the player.
    for (int32_t level : {1, 2}) {
        for (int32_t frame = 10; frame < routeWaitFrame(level); frame += 97) {
            const FrameRecord* second = slowerAt(level, frame);
            ASSERT_NE(second, nullptr) << level << " " << frame;
            ASSERT_TRUE(second->ghost) << describe(*second);
            const FrameRecord& first = at(level, frame);
            const glm::vec3 ghostEye(second->ghost->eye[0], second->ghost->eye[1], second->ghost->eye[2]);
            EXPECT_LT(glm::distance(ghostEye, first.eye), 0.05f) << describe(first);
            EXPECT_NEAR(angleBetween(second->ghost->rollDegrees, first.roll, 1.0f),
                        second->ghost->rollDegrees, 2.0f)
                << describe(first);
        }
    }
    // Once the slower play waits, its ghost walks on to the exit and leaves.
    const FrameRecord* waiting = slowerAt(1, routeWaitFrame(1) + 200);
    ASSERT_NE(waiting, nullptr);
    ASSERT_TRUE(waiting->ghost);
    EXPECT_GT(waiting->ghost->eye[2], waiting->eye.z + 1.0f) << describe(*waiting);
    const FrameRecord* gone = slowerAt(1, lastOfLevel(1)->frame + 60);
    ASSERT_NE(gone, nullptr);
    EXPECT_FALSE(gone->ghost) << describe(*gone);

    // The entry doors are opened at the same time, the exits 300 frames (5 s) later.
    const auto splitAfter = [&](int32_t level, int32_t frame) {
        const FrameRecord* record = slowerAt(level, frame);
        return record != nullptr ? record->ghostSplit : "(never reached)";
    };
    for (int32_t level : {1, 2}) {
        EXPECT_EQ(splitAfter(level, routeFrame(level, GLFW_KEY_SPACE, 0) + 1), "±0:00.00 even") << level;
        const int32_t exitDoor = routeFrame(level, GLFW_KEY_SPACE, 3) + slowerRunWaitFrames;
        EXPECT_EQ(splitAfter(level, exitDoor + 1), "+0:05.00 behind") << level;
        EXPECT_EQ(splitAfter(level, exitDoor + 125), "") << "two seconds at a door: " << level;
    }
    EXPECT_EQ(splitAfter(2, 5), "+0:05.00 behind") << "the level's split at its exit";
    EXPECT_NE(racing.endCardTimes.find("+0:05.00 behind"), std::string::npos) << racing.endCardTimes;

    // Seen: the figure and its visor change a fair patch of the picture, 2% of it at least.
    ASSERT_LT(ghostAheadFrame, routeFrame(1, GLFW_KEY_SPACE, 3) + slowerRunWaitFrames);
    EXPECT_GT(racing.ghostAheadPixels, 320u * 240u / 50u);
}

}  // namespace
