/*
 * Makes one test's folder under /tmp and removes it with its contents on destruction. Also reads,
 * writes and lists whole files, with failed reads and listings giving empty results instead of
 * exceptions.
 */
#include "ScratchFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder(const std::string& label) {
    const std::string pattern = "/tmp/corvalen-" + label + "-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so it needs a writable, NUL-terminated copy of the
    // pattern.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder " + pattern);
    }
    root = name.data();
    // mkdtemp makes the folder 0700; this widens it to 0755.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
}

ScratchFolder::~ScratchFolder() {
    // The error_code form keeps the destructor from throwing.
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

std::string readWholeFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeWholeFile(const fs::path& file, const std::string& content) {
    std::ofstream(file, std::ios::binary) << content;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    // A missing or unreadable folder sets error and yields no entries.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}
