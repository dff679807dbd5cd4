#include "core/Translation.h"

#include <libintl.h>

#include <clocale>

namespace {

constexpr const char* textDomain = "corvalen";

}  // namespace

void startTranslations(const std::string& localeFolder) {
    std::setlocale(LC_MESSAGES, "");
    std::setlocale(LC_CTYPE, "");
    bindtextdomain(textDomain, localeFolder.c_str());
    bind_textdomain_codeset(textDomain, "UTF-8");
}

const char* translated(const char* english) { return dgettext(textDomain, english); }
