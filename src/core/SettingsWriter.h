// Writes settings changed while the game runs back into the settings file, touching nothing else:
// notes, blank lines, unknown keys, line ends and the order of lines stay as the player left them.
// Plain functions. When its menu closes the game takes the changed values on the main thread and
// its file worker writes them with saveSettingValues.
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

// Each of `keys` with its value in `values` as the file writes it: a snapshot another thread can
// write while the settings go on changing.
std::vector<std::pair<std::string, std::string>> settingValuesToSave(const std::vector<SettingId>& keys,
                                                                     const Settings& values);

// Rewrites the file at `path` with each (key, value) of `changedValues` set (none: nothing is
// touched), and writes it whole (core/AtomicFile.h: a link stays a link, the mode is kept). A file
// that is not there is written fresh with just those keys, its folder made first. Returns "" when
// written, or one line saying why not ("cannot read '...': ...", or the writer's); the old file is
// then as it was. Any thread.
std::string saveSettingValues(const std::string& path,
                              const std::vector<std::pair<std::string, std::string>>& changedValues);

// Both at once: the keys `changedKeys` set to their values in `values`.
std::string saveChangedSettings(const std::string& path, const std::vector<SettingId>& changedKeys,
                                const Settings& values);
