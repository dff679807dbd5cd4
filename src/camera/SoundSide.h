// Which side of the player a sound comes from: ahead, behind, left or right of a camera standing on
// its floor (its yaw and roll), whatever it looks up or down at. Pure maths; any thread.
#pragma once

#include <glm/glm.hpp>

class Camera;

// None: the source is at the listener or (nearly) straight above or below it.
enum class SoundSide { None, Ahead, Behind, Left, Right };

// Each side spans a quarter turn around the listener, centred on its direction.
SoundSide soundSide(const Camera& listener, const glm::vec3& sourcePosition);
