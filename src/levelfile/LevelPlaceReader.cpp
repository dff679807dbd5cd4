/*
 * Turns one [[place]] table into a LevelPlacement and stops at the first bad value by throwing
 * through LevelValues, so a placement only comes back whole. readPlace warns of unknown keys, then
 * chooses a prototype copy or a loose object by whether "prototype" or "model" is present. One of
 * the two helpers reads the keys that belong to that kind. readPlace then reads the module,
 * section, position, angle and axis that both kinds share.
 */
#include "levelfile/LevelPlaceReader.h"

#include "levelfile/LevelNames.h"
#include "levelfile/LevelText.h"

#include <cmath>

namespace {

// The section's frame is centred on its middle, and the bounds are inclusive, so a point exactly
// at x = sectionHalfWidth is accepted.
bool insideSection(const glm::dvec3& position) {
    return std::fabs(position.x) <= sectionHalfWidth && std::fabs(position.y) <= sectionHalfWidth &&
           std::fabs(position.z) <= sectionHalfLength;
}

// A copy takes everything from the named prototype, so "template" and "id", which only a loose
// object uses, are refused rather than ignored.
void readPrototypeCopy(const toml::table& place, const toml::node& prototype, LevelPlacement& placement,
                       const LevelValues& values) {
    placement.kind = LevelPlacement::Kind::PrototypeCopy;
    placement.prototype = values.text(prototype, "prototype");
    if (!isLevelPrototypeName(placement.prototype)) {
        values.refuse(prototype, "unknown prototype " + quotedForMessage(placement.prototype));
    }
    if (const toml::node* templateKey = place.get("template")) {
        values.refuse(*templateKey, "\"template\" goes only with \"model\"");
    }
    if (const toml::node* id = place.get("id")) {
        values.refuse(*id, "\"id\" goes only with \"model\": a copy keeps its prototype's IDs");
    }
}

void readLooseObject(const toml::table& place, const toml::node& model, LevelPlacement& placement,
                     const LevelValues& values) {
    placement.kind = LevelPlacement::Kind::LooseObject;
    placement.model = values.text(model, "model");
    if (!isLooseObjectModelName(placement.model)) {
        values.refuse(model, "unknown model " + quotedForMessage(placement.model));
    }
    if (const toml::node* templateKey = place.get("template")) {
        placement.templateKey = values.text(*templateKey, "template");
        if (!isPhysicsTemplateName(placement.templateKey)) {
            values.refuse(*templateKey, "unknown template " + quotedForMessage(placement.templateKey));
        }
    }
    // Unlike a copy, a loose object must carry its own id. The range is exactly int32_t's, so the
    // cast never changes the value.
    const toml::node& id = values.required(place, "id", placement.source);
    placement.id = static_cast<int32_t>(values.integer(id, "id", INT32_MIN, INT32_MAX));
}

}  // namespace

LevelPlacement readPlace(const toml::table& place, int modules, LevelValues& values) {
    values.warnOfUnknownKeys(
        place, {"prototype", "model", "template", "id", "module", "section", "position", "angle", "axis"});
    LevelPlacement placement;
    placement.source = sourceOf(place);

    const toml::node* prototype = place.get("prototype");
    const toml::node* model = place.get("model");
    // When both keys are given, the refusal points at "model", and neither helper runs.
    if (prototype != nullptr && model != nullptr) {
        values.refuse(*model, "\"prototype\" and \"model\" cannot both be given");
    }
    if (prototype != nullptr) {
        readPrototypeCopy(place, *prototype, placement, values);
    } else if (model != nullptr) {
        readLooseObject(place, *model, placement, values);
    } else {
        values.refuse(placement.source, "a place needs a \"prototype\" or a \"model\"");
    }

    if (const toml::node* module = place.get("module")) {
        // The range is 1..modules inclusive: with 4 modules, 4 reads and 5 is refused. With 0
        // modules the lowest bound exceeds the highest, so every module is refused.
        placement.module = static_cast<int>(values.integer(*module, "module", 1, modules));
    }
    // Every place must have a section; when it is missing, the refusal points at the table's own
    // position.
    const toml::node& section = values.required(place, "section", placement.source);
    const std::string& name = values.text(section, "section");
    const std::optional<CorridorSection> named = sectionFromName(name);
    if (!named) {
        values.refuse(section, "unknown section " + quotedForMessage(name));
    }
    // refuse throws, so this line is reached only when the name matched a section.
    placement.section = *named;

    if (const toml::node* position = place.get("position")) {
        // The position is checked in double before it is narrowed to float.
        const glm::dvec3 origin = values.triple(*position, "position");
        if (!insideSection(origin)) {
            values.refuse(*position,
                          "\"position\" lies outside the section: |x| and |y| at most 9.75, |z| at most 10");
        }
        placement.position = glm::vec3(origin);
    }
    if (const toml::node* angle = place.get("angle")) {
        // number already bounds the value to a float's range, so this cast stays finite.
        placement.angleDegrees = static_cast<float>(values.number(*angle, "angle"));
    }
    if (const toml::node* axis = place.get("axis")) {
        placement.axis = glm::vec3(values.triple(*axis, "axis"));
        // The builder normalises it, so its length must be neither 0 nor infinite as a float.
        const float length = glm::length(placement.axis);
        // Tiny components also give a length of 0: for (1e-30, 0, 0) the square falls below a
        // float's range.
        if (length == 0.0f) {
            values.refuse(*axis, "\"axis\" must not be zero");
        }
        // Components that each fit in a float can still overflow the length: (3e38, 3e38, 0) gives
        // about 4.2e38, beyond FLT_MAX, so the length is infinite.
        if (!std::isfinite(length)) {
            values.refuse(*axis, "\"axis\" is too long");
        }
    }
    return placement;
}
