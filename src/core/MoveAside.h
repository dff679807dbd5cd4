// Moving a file the game cannot read out of its way, so it is never overwritten or deleted: the
// records and the ghosts keep a broken file beside them under a name of its own. A plain function;
// any thread.
#pragma once

#include <ctime>
#include <string>

// Moves the file at `path` to `<path>.broken-YYYYMMDD-HHMMSS` (`now` in local time; -2, -3... when
// that name is taken), never replacing a file. Returns the new path, or "" with errno set.
std::string moveAsideAsBroken(const std::string& path, std::time_t now);
