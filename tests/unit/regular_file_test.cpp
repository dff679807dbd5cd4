/*
 * Tests the regular-file helpers against real files made in a fresh temporary folder. Each path
 * goes through the yes/no check, the reason text (empty when the file qualifies) and a whole read
 * into a string that already holds leftover text. A second test reads /proc/self/mem, which passes
 * the check but cannot be read from its start, so a read error after a good check must still
 * report failure.
 */
#include "core/RegularFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

class RegularFileTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the trailing XXXXXX in place, so the name has to be a writable array
        // rather than a pointer to a literal.
        char name[] = "/tmp/corvalen-regular-file-XXXXXX";
        // A fatal failure in SetUp skips the test body, so no file is ever written into a folder
        // that was never made.
        ASSERT_NE(mkdtemp(name), nullptr);
        folder = name;
    }
    // remove_all takes the files, the fifo and both links with the folder, removing the links
    // themselves rather than what they point to.
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string at(const std::string& name) const { return (folder / name).string(); }
    void write(const std::string& name, const std::string& content) const {
        // Binary mode writes the string byte for byte, including its zero and newline bytes.
        std::ofstream(at(name), std::ios::binary) << content;
    }

    std::filesystem::path folder;
};

TEST_F(RegularFileTest, OnlyRegularFilesAreReadAndWhole) {
    // Longer than one read chunk, with every byte value, so the pieces must join unchanged.
    std::string large;
    for (int i = 0; i < 40000; ++i) {
        // Since 7 is odd, each run of 256 consecutive i gives each byte value once, e.g. i = 1
        // gives 7 and i = 37 gives 259 % 256 = 3.
        large += static_cast<char>(i * 7 % 256);
    }
    write("large", large);
    write("empty", "");
    std::filesystem::create_directory(at("folder"));
    // A fifo is not a regular file, so its case expects only the not-regular reason, never a read.
    ASSERT_EQ(mkfifo(at("fifo").c_str(), 0600), 0);
    std::filesystem::create_symlink(at("large"), at("link"));
    // The target "gone" is never created, so the dangling link reports the same reason as a
    // missing file.
    std::filesystem::create_symlink(at("gone"), at("dangling"));

    struct Case {
        std::string path;
        bool regular;
        std::string content;
        std::string whyNot;
    };
    const std::string notRegular = "not a regular file";
    const std::string missing = "No such file or directory";
    const Case cases[] = {
        {at("large"), true, large, ""},
        {at("empty"), true, "", ""},
        {at("link"), true, large, ""},
        {at("folder"), false, "", notRegular},
        {at("fifo"), false, "", notRegular},
        {"/dev/null", false, "", notRegular},
        {at("missing"), false, "", missing},
        {at("dangling"), false, "", missing},
        {at("large/x"), false, "", "Not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(isReadableRegularFile(c.path), c.regular);
        EXPECT_EQ(whyNotReadableRegularFile(c.path), c.whyNot);
        // The leftover text shows that a successful read replaces the string's contents rather
        // than appending to them.
        std::string bytes = "left over";
        EXPECT_EQ(readRegularFile(c.path, bytes), c.regular);
        if (c.regular) {
            EXPECT_EQ(bytes, c.content);
        }
    }
}

TEST_F(RegularFileTest, AReadErrorPartWayFails) {
    // A regular file whose first bytes, at address 0 of this process, cannot be read.
    const std::string unreadable = "/proc/self/mem";
    ASSERT_TRUE(isReadableRegularFile(unreadable));
    std::string bytes;
    // The check passing while the read fails shows that a failed read is reported as false, not as
    // a short string.
    EXPECT_FALSE(readRegularFile(unreadable, bytes));
}

}  // namespace
