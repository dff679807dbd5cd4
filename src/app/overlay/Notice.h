// A passing line in the window: news such as a saved screenshot, or a warning that something
// failed. One at a time; a new one takes the place of the old. Held by the game and aged by the
// frames that show it; main thread only.
#pragma once

#include <string>

// News in the use hint's pale yellow, or a warning in red.
enum class NoticeTone { Information, Warning };

class Notice {
public:
    // Shows `line` for `lifeSeconds` of shown frames, in place of any notice before it.
    void show(std::string line, double lifeSeconds, NoticeTone tone = NoticeTone::Warning);
    // Counts a shown frame of `frameSeconds` against the notice's life.
    void age(double frameSeconds) { ageSeconds += frameSeconds; }
    // The line while its time lasts; null when none shows.
    const char* showing() const;

    // The last line shown, whether or not its time is up; "" before the first.
    const std::string& text() const { return line; }
    NoticeTone tone() const { return lineTone; }

private:
    std::string line;
    NoticeTone lineTone = NoticeTone::Warning;
    double ageSeconds = 0.0;
    double lifeSeconds = 0.0;
};
