/*
 * Answers whether a name is in one of the constant name tables by a linear search. It also maps
 * corridor sections to and from their names, and sectionFromName goes through sectionName, so the
 * two readings always agree.
 */
#include "levelfile/LevelNames.h"

#include <algorithm>

namespace {

// A plain linear search, which is enough for tables of at most nine names.
template <size_t count>
bool contains(const std::array<std::string_view, count>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// These are the sections sectionFromName tries, in order; a section left out here could be named
// but never read back.
constexpr std::array<CorridorSection, 3> sections{CorridorSection::First, CorridorSection::Window,
                                                  CorridorSection::Last};

}  // namespace

bool isLevelPrototypeName(std::string_view name) { return contains(levelPrototypeNames, name); }

bool isLooseObjectModelName(std::string_view name) { return contains(looseObjectModelNames, name); }

bool isPhysicsTemplateName(std::string_view name) { return contains(physicsTemplateNames, name); }

std::string_view sectionName(CorridorSection section) {
    switch (section) {
        case CorridorSection::First:
            return "first";
        case CorridorSection::Window:
            return "window";
        case CorridorSection::Last:
            return "last";
    }
    return "";
}

std::optional<CorridorSection> sectionFromName(std::string_view name) {
    for (const CorridorSection section : sections) {
        if (sectionName(section) == name) {
            return section;
        }
    }
    return std::nullopt;
}
