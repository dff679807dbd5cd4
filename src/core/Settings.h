// The seven values of settings.conf and the reader that fills them.
// `settings` is process-wide: written only by loadSettings at start-up, read everywhere else.
#pragma once

#include <string>

struct Settings {
    int width = 800;
    int height = 600;
    bool fullscreen = false;
    int framerate = 60;  // refresh rate in Hz; 0 requests none
    bool music = true;
    bool soundfx = true;
    bool debugMode = false;
};

extern Settings settings;

// Reads "settings.conf" from the working directory into `settings`.
// Returns false, changing nothing, when the file cannot be opened or read: missing, unreadable, not a
// regular file, or a read error part way.
bool loadSettings();

// Same, for any file; the game itself always reads "settings.conf".
bool loadSettingsFrom(const std::string& path);

// Applies one line of the file (without its line end) to `target`.
void applySettingsLine(const std::string& line, Settings& target);
