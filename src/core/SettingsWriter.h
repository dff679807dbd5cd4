// Writes settings changed while the game runs back into the settings file, touching nothing else:
// notes, blank lines, unknown keys, line ends and the order of lines stay as the player left them.
// Plain functions; the game calls saveChangedSettings on the main thread when its menu closes.
#pragma once

#include "core/Settings.h"

#include <string>
#include <utility>
#include <vector>

// The file's text with each (key, value) set: the key's last line becomes "key=value" with that
// line's own line end; a key without a line is added at the end with the file's line end (that of
// its first line, LF when it has none), after ending an unended last line first. Every other byte
// stays where it was.
std::string rewriteSettingsText(const std::string& original,
                                const std::vector<std::pair<std::string, std::string>>& changedValues);

// Rewrites the file at `path` with the keys `changedKeys` (none: nothing is touched) set to their values in
// `values`, and writes it whole (core/AtomicFile.h: a link stays a link, the mode is kept). A file that is
// not there is written fresh with just those keys, its folder made first. Returns "" when written, or one
// line saying why not ("cannot read '...': ...", or the writer's); the old file is then as it was.
std::string saveChangedSettings(const std::string& path, const std::vector<SettingId>& changedKeys,
                                const Settings& values);
