// assetgen: writes every model, texture and sound the game reads into a game folder, then reads
// them back and checks them. With --check it only checks an existing folder; with --icons it
// draws the desktop icons into an icon-theme folder instead.
#include "ColladaWriter.h"
#include "IconCatalog.h"
#include "ModelCatalog.h"
#include "ModelCheck.h"
#include "SoundCatalog.h"
#include "TextureCatalog.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using namespace assetgen;

// Builds each catalog model's mesh and writes it as COLLADA to its file below gameDir, stopping at
// the first failure, whose message the failing call leaves in error.
bool writeModels(const std::filesystem::path& gameDir, std::string& error) {
    for (const ModelRecipe& recipe : modelCatalog()) {
        if (!writeColladaModel(gameDir / recipe.file, recipe.build(), recipe.material, error)) {
            return false;
        }
    }
    return true;
}

// One line per model: file, triangle count, bounding box from low to high corner, texture path and
// opacity, with %.3g keeping three significant digits.
void printModelReport(const ModelRecipe& recipe, const ModelReport& report) {
    std::printf("  %-42s %5u tris  (%.3g, %.3g, %.3g)..(%.3g, %.3g, %.3g)  '%s' opacity %.2f\n",
                recipe.file.c_str(), report.triangleCount, report.low.x, report.low.y, report.low.z,
                report.high.x, report.high.y, report.high.z, report.texturePath.c_str(), report.opacity);
}

// Prints one line per model and every problem; returns the number of problems.
size_t checkAll(const std::filesystem::path& gameDir) {
    size_t problemCount = 0;
    // Prints each problem prefixed with where it came from and adds their number to the running
    // total.
    auto reportProblems = [&](const std::string& what, const std::vector<std::string>& problems) {
        for (const std::string& problem : problems) {
            std::cout << "PROBLEM " << what << ": " << problem << "\n";
        }
        problemCount += problems.size();
    };
    std::cout << "Models:\n";
    for (const ModelRecipe& recipe : modelCatalog()) {
        ModelReport report;
        // checkModel fills report, which is printed even when problems were found.
        std::vector<std::string> problems = checkModel(gameDir, recipe, report);
        printModelReport(recipe, report);
        reportProblems(recipe.file, problems);
    }
    reportProblems("textures", checkTextures(gameDir));
    reportProblems("sounds", checkSounds(gameDir));
    return problemCount;
}

// Exit status 2 marks a wrong command line, apart from 1 for failed writes or checks.
int usage() {
    std::cerr << "usage: assetgen GAME_DIR          write all models, textures and sounds, then check them\n"
                 "       assetgen --check GAME_DIR  only check them\n"
                 "       assetgen --icons ICON_DIR  draw the desktop icons as "
                 "ICON_DIR/<size>x<size>/apps/org.corvalen.corvalen.png\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // --icons takes exactly one further argument and skips the model, texture and sound steps as
    // well as the check.
    if (argc == 3 && std::strcmp(argv[1], "--icons") == 0) {
        std::string error;
        if (!writeIcons(argv[2], error)) {
            std::cerr << "assetgen: " << error << "\n";
            return 1;
        }
        return 0;
    }
    // The folder is always the last argument: argv[1] without --check, argv[2] with it; three
    // arguments with any other flag fall through to usage.
    bool checkOnly = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !checkOnly) {
        return usage();
    }
    const std::filesystem::path gameDir = argv[argc - 1];
    if (!checkOnly) {
        std::string error;
        std::cout << "Writing assets into " << gameDir.string() << std::endl;
        // Short-circuit order: textures are written only if every model was, and sounds only after
        // all textures; the shared error keeps the first failure's message.
        if (!writeModels(gameDir, error) || !writeTextures(gameDir, error) || !writeSounds(gameDir, error)) {
            std::cerr << "assetgen: " << error << "\n";
            return 1;
        }
    }
    // The check also runs after a fresh write, so a generating run exits 1 when anything written
    // does not read back as expected.
    size_t problems = checkAll(gameDir);
    if (problems > 0) {
        std::cerr << "assetgen: " << problems << " problems in " << gameDir.string() << "\n";
        return 1;
    }
    std::cout << "All assets check out." << std::endl;
    return 0;
}
