// The captions list on its own: sounds stand for tokens the test lets go, as an engine does when a
// sound is over.
#include "app/overlay/SoundCaptions.h"

#include "audio/SoundPlayback.h"
#include "camera/Camera.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Caption texts looked up by sound name. The first test pins their exact wording, which the
// expected lines below repeat.
const char* const door = captionForSound(doorSoundName);
const char* const click = captionForSound(flashlightSoundName);

// Sounds the test ends at will.
class PlayingSounds {
public:
    // Each call adds a new token and returns a handle on it, so the index to pass to end() is the
    // order of the start() calls, counting from zero.
    SoundHandle start() {
        tokens.push_back(std::make_shared<SoundToken>());
        return SoundHandle(tokens.back());
    }
    // Dropping the test's shared pointer is what stands for the sound finishing: its caption is
    // expected to be gone on the next lines() call. at() throws for an index never started, and
    // ending the same index twice only resets an empty pointer.
    void end(std::size_t index) { tokens.at(index).reset(); }

private:
    // Entries are reset rather than erased, so indexes handed out earlier stay valid for the life
    // of the object.
    std::vector<std::shared_ptr<SoundToken>> tokens;
};

// At the origin, looking along +z (the start's yaw) with +x on its left.
Camera listener() {
    Camera camera;
    camera.position = glm::vec3(0.0f);
    // Yaw 180 faces +z. So a source at (8, 0, 1) is on the left and one at (-8, 0, 1) is on the
    // right.
    camera.yaw = 180.0f;
    return camera;
}

// Only the addresses of these are used, as the caption's source. The tests show that two doors
// with the same text get separate lines, while the same address again replaces its line.
const int doorAhead = 1;
const int doorBehind = 2;
const int doorLeft = 3;

TEST(SoundCaptions, EachGameSoundThatMattersHasACaption) {
    EXPECT_STREQ(door, "[Door opening]");
    EXPECT_STREQ(click, "[Flashlight click]");
    // An unknown name and an empty name both give no caption, returned as null.
    EXPECT_EQ(captionForSound("ambient_real"), nullptr);
    EXPECT_EQ(captionForSound(""), nullptr);
}

TEST(SoundCaptions, ACaptionShowsWhileItsSoundIsHeardWithTheSideItComesFrom) {
    struct Case {
        const char* name;
        std::optional<glm::vec3> position;
        const char* line;
    };
    // A source straight above the listener, or one with no position, shows the caption with no
    // side after it.
    const Case cases[] = {
        {"ahead", glm::vec3(0.0f, 0.0f, 8.0f), "[Door opening] (ahead)"},
        {"behind", glm::vec3(1.0f, 0.0f, -8.0f), "[Door opening] (behind)"},
        {"left", glm::vec3(8.0f, 0.0f, 1.0f), "[Door opening] (left)"},
        {"right", glm::vec3(-8.0f, 0.0f, 1.0f), "[Door opening] (right)"},
        {"above the listener", glm::vec3(0.0f, 8.0f, 0.0f), "[Door opening]"},
        {"no place", std::nullopt, "[Door opening]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayingSounds sounds;
        SoundCaptions captions;
        captions.add({door, &doorAhead, c.position, sounds.start()});
        // Called twice to check that reading the lines leaves the caption in place.
        EXPECT_EQ(captions.lines(listener()), c.line);
        EXPECT_EQ(captions.lines(listener()), c.line);

        sounds.end(0);

        // Once the sound's token is released, the caption disappears without any call to remove
        // it.
        EXPECT_EQ(captions.lines(listener()), "");
    }
}

TEST(SoundCaptions, TheSideFollowsTheListenerFromFrameToFrame) {
    PlayingSounds sounds;
    SoundCaptions captions;
    captions.add({door, &doorAhead, glm::vec3(0.0f, 0.0f, 8.0f), sounds.start()});
    Camera turning = listener();
    // The side is worked out from the camera passed to each lines() call, not fixed at add. At yaw
    // 90 the view is along +x, which puts +z on the right. At yaw 0 the camera faces -z, so the
    // same door is behind.
    EXPECT_EQ(captions.lines(turning), "[Door opening] (ahead)");
    turning.yaw = 90.0f;
    EXPECT_EQ(captions.lines(turning), "[Door opening] (right)");
    turning.yaw = 0.0f;
    EXPECT_EQ(captions.lines(turning), "[Door opening] (behind)");
}

TEST(SoundCaptions, SoundsAtOnceStackNewestLastWithOneLinePerSource) {
    const glm::vec3 ahead(0.0f, 0.0f, 8.0f);
    const glm::vec3 behind(0.0f, 0.0f, -8.0f);
    const glm::vec3 left(8.0f, 0.0f, 0.0f);
    struct Step {
        SoundCaption caption;  // its sound is started when the step is taken
        const char* lines;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // At most three lines show. In the last case the click pushes out the oldest door, and in the
    // second a repeated source moves its single line to the bottom.
    const Case cases[] = {
        {"two sources",
         {{{door, &doorAhead, ahead, {}}, "[Door opening] (ahead)"},
          {{click, nullptr, std::nullopt, {}}, "[Door opening] (ahead)\n[Flashlight click]"}}},
        {"the same source again moves to the bottom, once",
         {{{door, &doorAhead, ahead, {}}, "[Door opening] (ahead)"},
          {{click, nullptr, std::nullopt, {}}, "[Door opening] (ahead)\n[Flashlight click]"},
          {{door, &doorAhead, ahead, {}}, "[Flashlight click]\n[Door opening] (ahead)"}}},
        {"the same caption from two doors",
         {{{door, &doorAhead, ahead, {}}, "[Door opening] (ahead)"},
          {{door, &doorBehind, behind, {}}, "[Door opening] (ahead)\n[Door opening] (behind)"}}},
        {"clicks in a row are one source",
         {{{click, nullptr, std::nullopt, {}}, "[Flashlight click]"},
          {{click, nullptr, std::nullopt, {}}, "[Flashlight click]"}}},
        {"the oldest goes beyond three",
         {{{door, &doorAhead, ahead, {}}, "[Door opening] (ahead)"},
          {{door, &doorBehind, behind, {}}, "[Door opening] (ahead)\n[Door opening] (behind)"},
          {{door, &doorLeft, left, {}},
           "[Door opening] (ahead)\n[Door opening] (behind)\n[Door opening] (left)"},
          {{click, nullptr, std::nullopt, {}},
           "[Door opening] (behind)\n[Door opening] (left)\n[Flashlight click]"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayingSounds sounds;
        SoundCaptions captions;
        for (const Step& step : c.steps) {
            // The cases are const and their handles empty. So each step copies its caption and
            // gives it a newly started sound, which keeps playing until the case's PlayingSounds
            // goes out of scope.
            SoundCaption caption = step.caption;
            caption.sound = sounds.start();
            captions.add(caption);
            EXPECT_EQ(captions.lines(listener()), step.lines);
        }
    }
}

TEST(SoundCaptions, EachCaptionGoesWithItsOwnSound) {
    PlayingSounds sounds;
    SoundCaptions captions;
    captions.add({door, &doorAhead, glm::vec3(0.0f, 0.0f, 8.0f), sounds.start()});
    captions.add({click, nullptr, std::nullopt, sounds.start()});
    captions.add({door, &doorBehind, glm::vec3(0.0f, 0.0f, -8.0f), sounds.start()});

    // Ending the middle sound removes only the click, and the two doors keep their order.
    sounds.end(1);
    EXPECT_EQ(captions.lines(listener()), "[Door opening] (ahead)\n[Door opening] (behind)");
    sounds.end(0);
    EXPECT_EQ(captions.lines(listener()), "[Door opening] (behind)");
    sounds.end(2);
    EXPECT_EQ(captions.lines(listener()), "");
}

TEST(SoundCaptions, ASoundThatDidNotStartOrHasNoCaptionShowsNothing) {
    PlayingSounds sounds;
    SoundCaptions captions;
    // A default handle stands for a sound that never started. The next add has a null text,
    // standing for a sound without a caption.
    captions.add({door, &doorAhead, std::nullopt, SoundHandle()});
    captions.add({captionForSound("ambient_real"), nullptr, std::nullopt, sounds.start()});
    EXPECT_EQ(captions.lines(listener()), "");
    // Neither pushed a caption out.
    captions.add({door, &doorAhead, std::nullopt, sounds.start()});
    captions.add({door, &doorBehind, std::nullopt, sounds.start()});
    captions.add({click, nullptr, std::nullopt, sounds.start()});
    // No position is given, so no line has a side. All three lines fit, which shows the two
    // rejected adds took none of the three places.
    EXPECT_EQ(captions.lines(listener()), "[Door opening]\n[Door opening]\n[Flashlight click]");
}

// A replaced caption's sound still playing does not bring it back, and its end does not take the
// new one away.
TEST(SoundCaptions, ACaptionReplacedBySameSourceFollowsTheNewSound) {
    PlayingSounds sounds;
    SoundCaptions captions;
    captions.add({door, &doorAhead, std::nullopt, sounds.start()});
    // Same source as the line above, so this add takes over the single door line with a new sound.
    captions.add({door, &doorAhead, std::nullopt, sounds.start()});
    sounds.end(0);
    EXPECT_EQ(captions.lines(listener()), "[Door opening]");
    sounds.end(1);
    EXPECT_EQ(captions.lines(listener()), "");
}

}  // namespace
