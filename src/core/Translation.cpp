#include "core/Translation.h"

#include <libintl.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

constexpr const char* textDomain = "corvalen";

bool isPlainLocale(const char* name) {
    return name == nullptr || std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0;
}

}  // namespace

void startTranslations(const std::string& localeFolder) {
    // gettext ignores LANGUAGE under the plain C locale, and a player's LANG may name a locale this
    // machine has not generated: C.UTF-8 is always there and lets LANGUAGE choose.
    if (isPlainLocale(std::setlocale(LC_MESSAGES, ""))) {
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    }
    std::setlocale(LC_CTYPE, "");
    bindtextdomain(textDomain, localeFolder.c_str());
    bind_textdomain_codeset(textDomain, "UTF-8");
}

const char* translated(const char* english) { return dgettext(textDomain, english); }

const char* translatedIn(const char* context, const char* english) {
    // The catalogues key such a text as context, EOT, text (what xgettext writes for msgctxt).
    const std::string key = std::string(context) + '\004' + english;
    const char* found = dgettext(textDomain, key.c_str());
    return found == key.c_str() ? english : found;
}

std::string filledIn(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) {
        std::vsnprintf(text.data(), text.size() + 1, format, again);
    }
    va_end(again);
    return text;
}
