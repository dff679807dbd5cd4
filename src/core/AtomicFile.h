// Writes a file whole or not at all: the bytes go to a fresh file in the same folder, reach the
// disk, and only then take the file's name. A full disk, a failing write or a crash part way leaves
// the old file (or none) in place, never a cut one. A plain function; any thread may call it, though
// two writers of the same path at once leave one of the two files, not a blend.
#pragma once

#include <string>
#include <string_view>

// Replaces `path` with `contents`. A symbolic link at `path` stays one: its target is replaced. An
// existing file keeps its mode; a new one gets 0666 less the umask, as any file the game makes.
// Returns an empty string when the file was written, otherwise one phrase saying what failed and
// why ("cannot write '/x/settings.conf': No space left on device"); the temporary file is gone then.
std::string writeFileAtomically(const std::string& path, std::string_view contents);

// Creates the folders `path` lies in that are missing, with 0777 less the umask. Returns an empty
// string, or why not ("cannot create '/x/corvalen': Permission denied").
std::string createFoldersFor(const std::string& path);
