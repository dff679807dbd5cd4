// Reads the bytes of a level file without ever waiting on something that is no regular file: the
// path is opened without blocking and the opened file itself is checked, so a FIFO or a folder put
// in its place between a check and the read cannot hang the game. Used by readLevelFile; any thread.
#pragma once

#include <string>

// "" with `bytes` holding the whole file; otherwise why it was not read ("not a regular file",
// "larger than 262144 bytes" or the system's reason), and `bytes` holds nothing useful.
std::string readLevelBytes(const std::string& path, std::string& bytes);

// The reason a text longer than maxLevelFileBytes is refused with.
std::string tooLargeReason();
