// The text font is found through fontconfig: DejaVu Sans (fonts-dejavu-core) resolves to its regular
// face, and a family that no installed font has counts as missing although fontconfig offers a
// substitute.
#include "render/FontLookup.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

struct FaceNames {
    std::string family;
    std::string style;
};

std::optional<FaceNames> faceNames(const std::string& file) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::optional<FaceNames> names;
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, file.c_str(), 0, &face) == 0) {
        names = FaceNames{face->family_name, face->style_name};
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return names;
}

TEST(FontLookup, FindsTheRegularFaceOfDejaVuSans) {
    const std::optional<std::string> file = findFontFile("DejaVu Sans");
    ASSERT_TRUE(file.has_value());
    const std::optional<FaceNames> names = faceNames(*file);
    ASSERT_TRUE(names.has_value()) << *file;
    EXPECT_EQ(names->family, "DejaVu Sans") << *file;
    EXPECT_EQ(names->style, "Book") << *file;
}

TEST(FontLookup, AFamilyNoInstalledFontHasIsMissing) {
    // fontconfig itself would answer with its default sans face here.
    for (const char* family : {"Corvalen No Such Family", "DejaVu Sans Nonexistent", ""}) {
        EXPECT_EQ(findFontFile(family), std::nullopt) << family;
    }
}

// fontconfig reading a configuration whose only font folder is empty: a system without
// fonts-dejavu-core, as far as the lookup can tell.
TEST(FontLookup, DejaVuSansIsMissingWhereNoFontIsInstalled) {
    char name[] = "/tmp/corvalen-fonts-XXXXXX";
    const std::filesystem::path root = mkdtemp(name);
    std::filesystem::create_directories(root / "fonts");
    std::ofstream(root / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << (root / "fonts").string()
        << "</dir>\n  <cachedir>" << (root / "cache").string() << "</cachedir>\n</fontconfig>\n";
    const char* previous = std::getenv("FONTCONFIG_FILE");
    const std::optional<std::string> kept = previous ? std::optional<std::string>(previous) : std::nullopt;
    setenv("FONTCONFIG_FILE", (root / "fonts.conf").c_str(), 1);
    const std::optional<std::string> file = findFontFile("DejaVu Sans");
    if (kept) {
        setenv("FONTCONFIG_FILE", kept->c_str(), 1);
    } else {
        unsetenv("FONTCONFIG_FILE");
    }
    std::filesystem::remove_all(root);
    EXPECT_EQ(file, std::nullopt);
    EXPECT_TRUE(findFontFile("DejaVu Sans").has_value()) << "the system's configuration is back";
}

}  // namespace
