#include "app/gamepad/GamepadSticks.h"

#include <algorithm>
#include <cmath>

namespace {

// The linear share of the look response; the rest is cubic.
constexpr float lookLinearShare = 0.2f;

}  // namespace

StickLean outsideDeadZone(StickLean raw, float deadZone) {
    const float length = std::hypot(raw.x, raw.y);
    if (length <= deadZone) {
        return {};
    }
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return {raw.x / length * scaled, raw.y / length * scaled};
}

float lookResponse(float lean) {
    const float clamped = std::clamp(lean, -1.0f, 1.0f);
    return lookLinearShare * clamped + (1.0f - lookLinearShare) * clamped * clamped * clamped;
}

LookTurn padLookTurn(StickLean raw, double deltaT, float fullTiltDegreesPerSecond, bool inverted) {
    const StickLean lean = outsideDeadZone(raw, lookDeadZone);
    const float degrees = static_cast<float>(deltaT) * fullTiltDegreesPerSecond;
    // The camera's pitch grows downwards: a stick pushed up looks up unless inverted.
    const float pitchSign = inverted ? 1.0f : -1.0f;
    return {lookResponse(lean.x) * degrees, pitchSign * lookResponse(lean.y) * degrees};
}
