// A level as its file describes it: who made it, how many corridor modules it has and what is
// placed where, in the order it is attached. Plain values with no GL and no model: the reader
// (levelfile/LevelFile.h) fills one in, the Level builds its scene from it. Any thread.
#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

// Where a placement sits in the file, for messages about it: 1-based, 0 when unknown.
struct SourcePosition {
    int line = 0;
    int column = 0;
};

// The three sections of a corridor module, in the order they lie along it.
enum class CorridorSection { First, Window, Last };

// A section's box in its own frame, in world units: walls, floor and ceiling this far from the
// corridor's axis, its ends at z = -10 and +10.
constexpr float sectionHalfWidth = 9.75f;
constexpr float sectionHalfLength = 10.0f;

// One thing put into a section: a copy of a prototype, or a loose object made of a model.
struct LevelPlacement {
    enum class Kind { PrototypeCopy, LooseObject };
    Kind kind = Kind::PrototypeCopy;
    std::string prototype;    // a prototype copy's: one of levelPrototypeNames
    std::string model;        // a loose object's: one of looseObjectModelNames
    std::string templateKey;  // a loose object's physics template, one of physicsTemplateNames; "" for none
    int32_t id = 0;           // a loose object's ID; a copy keeps the IDs of its prototype
    int module = 1;           // 1 .. modules
    CorridorSection section = CorridorSection::First;
    glm::vec3 position{0.0f};          // in the section's own frame
    float angleDegrees = 0.0f;         // counter-clockwise about `axis`
    glm::vec3 axis{0.0f, 0.0f, 1.0f};  // not normalised; never zero
    SourcePosition source;
};

struct LevelDescription {
    int format = 1;
    std::string id;  // a-z, 0-9, '-' and '_'; names the level's best time
    std::string name;
    std::string author;                      // may be empty
    std::string description;                 // may be empty
    int modules = 1;                         // corridor modules in a row, 1 .. maxLevelModules
    std::vector<LevelPlacement> placements;  // in the order they are attached
};
