/*
 * showing returns the line only while it is non-empty and its summed age is below its life.
 */
#include "app/overlay/Notice.h"

#include <utility>

void Notice::show(std::string shown, double life, NoticeTone tone) {
    line = std::move(shown);
    lineTone = tone;
    ageSeconds = 0.0;
    lifeSeconds = life;
}

const char* Notice::showing() const {
    return !line.empty() && ageSeconds < lifeSeconds ? line.c_str() : nullptr;
}
