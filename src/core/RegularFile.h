// The one gate every game file passes before it is read: only regular files are opened. A FIFO
// blocks its reader until a writer comes and a directory fails on the first read, so both, and
// devices and sockets, are refused up front. Plain functions; any thread may call them.
#pragma once

#include <string>

// Whether `path` names a regular file (after following links) that this process may read.
bool isReadableRegularFile(const std::string& path);

// "" for such a file, otherwise why not: "not a regular file" or the system's reason ("No such file
// or directory", "Permission denied").
std::string whyNotReadableRegularFile(const std::string& path);

// Reads the whole of such a file into `bytes`, unchanged. False when the path is no readable
// regular file or a read fails part way; `bytes` then holds no useful content.
bool readRegularFile(const std::string& path, std::string& bytes);
