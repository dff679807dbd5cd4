// The whole-or-nothing file writer: what it leaves on success, and on each way a write can fail
// (no folder, no right to write there, a file size limit reached part way, a folder in the way)
// that neither a file nor a temporary one is left and the message names the cause.
#include "core/AtomicFile.h"

#include "ScratchFolder.h"
#include "child_process_support.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

// Each test gets its own scratch folder labelled atomic. root refers to it and is declared after
// scratch, so it binds to a folder that already exists.
class AtomicFile : public ::testing::Test {
protected:
    // Returns a file's permission bits without its type bits; the stat result is not checked, so a
    // missing file reads as 0.
    static mode_t modeOf(const fs::path& file) {
        struct stat status {};
        stat(file.c_str(), &status);
        return status.st_mode & 07777;
    }

    ScratchFolder scratch{"atomic"};
    const fs::path& root = scratch.path();
};

// Settings-sized text, long enough to take more than one write under a small size limit.
std::string manyLines() {
    // 4000 lines of about 28 bytes, roughly 110 kB, far beyond the 4096-byte limit of the
    // disk-fills case.
    std::string text;
    for (int line = 0; line < 4000; ++line) {
        text += "# line " + std::to_string(line) + " of the settings\n";
    }
    return text;
}

TEST_F(AtomicFile, ANewFileIsWholeWithTheUsualModeAndNothingBesideIt) {
    // umask can only be read by setting it, so it is set and put straight back; a mask of 022
    // would make the expected mode 0644.
    const mode_t mask = umask(022);
    umask(mask);
    const std::string contents = manyLines();

    EXPECT_EQ(writeFileAtomically((root / "settings.conf").string(), contents), "");

    EXPECT_EQ(readWholeFile(root / "settings.conf"), contents);
    EXPECT_EQ(modeOf(root / "settings.conf"), 0666 & ~mask);
    // Only the file itself remains, with no temporary left beside it.
    EXPECT_EQ(namesIn(root), std::set<std::string>{"settings.conf"});
}

TEST_F(AtomicFile, ReplacingKeepsTheModeAndALinkStaysALink) {
    std::ofstream(root / "own.conf") << "old\n";
    // A narrow mode, to show that replacing keeps it rather than taking the umask default.
    fs::permissions(root / "own.conf", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directory(root / "elsewhere");
    std::ofstream(root / "elsewhere" / "real.conf") << "old\n";
    fs::permissions(root / "elsewhere" / "real.conf",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A relative link: writing through it must replace the target and leave the link in place.
    fs::create_symlink("elsewhere/real.conf", root / "linked.conf");

    EXPECT_EQ(writeFileAtomically((root / "own.conf").string(), "new\n"), "");
    EXPECT_EQ(writeFileAtomically((root / "linked.conf").string(), "newer\n"), "");

    EXPECT_EQ(readWholeFile(root / "own.conf"), "new\n");
    EXPECT_EQ(modeOf(root / "own.conf"), 0600u);
    EXPECT_TRUE(fs::is_symlink(root / "linked.conf"));
    EXPECT_EQ(readWholeFile(root / "elsewhere" / "real.conf"), "newer\n");
    EXPECT_EQ(modeOf(root / "elsewhere" / "real.conf"), 0640u);
    EXPECT_EQ(namesIn(root), (std::set<std::string>{"elsewhere", "linked.conf", "own.conf"}));
    EXPECT_EQ(namesIn(root / "elsewhere"), std::set<std::string>{"real.conf"});
}

TEST_F(AtomicFile, AFailedWriteLeavesNoFileAndSaysWhy) {
    // One way a write can fail: how the folder is set up, what limit the writing child takes on,
    // and the step and errno the message must name.
    struct Case {
        const char* name;
        std::function<void(const fs::path& folder)> prepare;  // in the test process
        std::function<std::string()> constrain;               // in the writing child; empty or why not
        const char* step;
        int error;
    };
    const auto noConstraint = [] { return std::string(); };
    const Case cases[] = {
        {"no folder", [](const fs::path&) {}, noConstraint, "create", ENOENT},
        {"a file where the folder should be",
         [](const fs::path& folder) { std::ofstream(folder) << "not a folder\n"; }, noConstraint, "create",
         ENOTDIR},
        {"a folder the player may not write",
         [](const fs::path& folder) {
             fs::create_directory(folder);
             // Read and search only; root ignores these bits, so this case drops root in the
             // child.
             fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                         fs::perms::others_exec);
         },
         dropRootPrivileges, "create", EACCES},
        {"the disk fills part way", [](const fs::path& folder) { fs::create_directory(folder); },
         [] {
             // The limit stands in for a full disk: writes past it fail with EFBIG instead of a signal.
             signal(SIGXFSZ, SIG_IGN);
             // A 4096-byte file size limit, in place of a full disk.
             const rlimit limit{4096, 4096};
             return setrlimit(RLIMIT_FSIZE, &limit) == 0 ? std::string() : std::string("setrlimit failed");
         },
         "write", EFBIG},
        {"a folder in the file's place",
         [](const fs::path& folder) {
             // A non-empty folder at the target name, so the final replace fails; its contents
             // must survive.
             fs::create_directories(folder / "settings.conf");
             std::ofstream(folder / "settings.conf" / "keep") << "kept\n";
         },
         noConstraint, "replace", EISDIR},
    };
    const std::string contents = manyLines();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root / c.name;
        const std::string path = (folder / "settings.conf").string();
        c.prepare(folder);
        // Taken before the write, so any temporary left behind would show up as a new name.
        const std::set<std::string> namesBefore = namesIn(folder);

        // Runs in a child so that the ignored signal, the size limit and the dropped root never
        // reach the test process; the child's returned message comes back as the report.
        const ChildOutcome outcome = runInChild([&] {
            const std::string notConstrained = c.constrain();
            return notConstrained.empty() ? writeFileAtomically(path, contents) : notConstrained;
        });

        // The failure must come back as a message, not as a signal that kills the child.
        EXPECT_TRUE(outcome.exited) << "signal " << outcome.signal;
        EXPECT_EQ(outcome.report,
                  std::string("cannot ") + c.step + " '" + path + "': " + std::strerror(c.error));
        EXPECT_EQ(namesIn(folder), namesBefore);
        EXPECT_FALSE(fs::is_regular_file(path));
    }
    // The folder that blocked the replace still holds its file.
    EXPECT_EQ(readWholeFile(root / "a folder in the file's place" / "settings.conf" / "keep"), "kept\n");
}

}  // namespace
