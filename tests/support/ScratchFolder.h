// Scratch files for tests that read and write real files: a folder of one test's own under /tmp,
// made when the ScratchFolder is made and removed with everything in it when it goes, and the
// whole-file reads and writes those tests use. The folder is open to every user, so a test child
// that gives up root can still reach it.
#pragma once

#include <filesystem>
#include <set>
#include <string>

class ScratchFolder {
public:
    // "/tmp/corvalen-<label>-XXXXXX"; throws std::runtime_error when it cannot be made.
    explicit ScratchFolder(const std::string& label);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return root; }

private:
    std::filesystem::path root;
};

// The file's bytes; "" when it cannot be read.
std::string readWholeFile(const std::filesystem::path& file);
void writeWholeFile(const std::filesystem::path& file, const std::string& content);
// The names of the entries of `folder`; none when it cannot be read.
std::set<std::string> namesIn(const std::filesystem::path& folder);
