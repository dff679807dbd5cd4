/*
 * Asks fontconfig for the best match to a family name and accepts it only when one of the match's
 * family names equals the request, ignoring case. It then returns the match's file path. The
 * configuration and both patterns made here are destroyed before returning, whatever the outcome.
 */
#include "render/FontLookup.h"

#include "core/StartupTimes.h"

#include <fontconfig/fontconfig.h>

namespace {

const FcChar8* fcText(const std::string& text) { return reinterpret_cast<const FcChar8*>(text.c_str()); }

bool hasFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    // A font may list several family names at indices 0, 1 and so on; the loop stops at the first
    // index with no match.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, fcText(family)) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::optional<std::string> findFontFile(const std::string& family) {
    const StartupStep timed(&StartupTimes::fontMs);
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return std::nullopt;
    }
    FcPattern* wanted = FcPatternCreate();
    FcPatternAddString(wanted, FC_FAMILY, fcText(family));
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);  // regular weight, upright
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, wanted, &result);
    std::optional<std::string> file;
    FcChar8* path = nullptr;
    // The path points into the pattern `found`, so it is copied into a std::string before that
    // pattern is destroyed.
    if (found != nullptr && hasFamily(found, family) &&
        FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) {
        file = reinterpret_cast<const char*>(path);
    }
    if (found != nullptr) {
        FcPatternDestroy(found);
    }
    FcPatternDestroy(wanted);
    FcConfigDestroy(config);
    return file;
}
