// Helpers for the sound tests: sine-tone Ogg files made with libvorbisenc, recordings read back from
// OpenAL Soft's wave writer, and scenarios run in a fresh process so that OpenAL reads a configuration
// chosen by the test (it reads its configuration once per process).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Test tones are short; a recording is checked from a tone's onset over these spans.
constexpr double toneSeconds = 0.05;
constexpr double toneOverSeconds = 0.1;  // a tone played once is silent again this long after its onset
constexpr double checkedSeconds = 0.2;   // scenarios record at least this long after the onset they check

struct ToneRecipe {
    int channelCount = 2;
    int sampleRateHz = 44100;
    double seconds = toneSeconds;
    float amplitude = 0.5f;
    float frequencyHz = 440.0f;
    int pageBytes = 4096;  // an Ogg page is closed once its body holds about this much
    // When set, the level goes in a straight line from `amplitude` at the start to this at the end, so
    // that the level heard tells how far into the tone playback is.
    std::optional<float> endAmplitude{};
};

// The bytes of an Ogg Vorbis file holding a sine tone.
std::string encodeToneOgg(const ToneRecipe& tone);
void writeFile(const std::string& path, const std::string& bytes);
// Makes files that no decoder should play (empty, random bytes, cut in the headers, three channels, a
// directory, a FIFO) in `directory`; returns their names and one of a file that does not exist.
std::vector<std::string> makeUnplayableSoundFiles(const std::string& directory);
std::string readFile(const std::string& path);

// A fresh directory, removed with everything in it when this goes out of scope.
class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
    std::string file(const std::string& name) const { return path + "/" + name; }

    std::string path;
};

// Sample values beyond this count as sound.
constexpr float audibleLevel = 0.02f;

// A 32-bit float WAV from OpenAL Soft's wave writer, readable while it is still being written.
struct WavRecording {
    int channelCount = 0;
    int sampleRateHz = 0;
    std::vector<float> samples;  // interleaved
    bool closed = false;         // the writer has filled in its sizes: the output device has stopped

    double seconds() const;
    // Largest absolute sample between the two times, clamped to the recording.
    float peakBetween(double fromSeconds, double toSeconds) const;
    // Root mean square of the samples between the two times, clamped to the recording: for tones of
    // different frequencies, the square root of half the sum of their squared amplitudes.
    float rmsBetween(double fromSeconds, double toSeconds) const;
    // Time of the first audible sample at or after fromSeconds.
    std::optional<double> firstAudibleSeconds(double fromSeconds = 0.0) const;
    // Time just after the last audible sample before the first silence of silenceSeconds at or after
    // fromSeconds; none when the recording ends first.
    std::optional<double> firstSilenceSeconds(double fromSeconds, double silenceSeconds = 0.01) const;

private:
    // Index of the first sample of the frame at that time, clamped to the recording.
    std::size_t sampleIndexAt(double seconds) const;
};
std::optional<WavRecording> readWavRecording(const std::string& path);

// Where OpenAL sends a scenario's sound.
enum class AudioOutput {
    waveFile,  // recorded to the scenario's "output.wav"
    discard,   // a device that plays into nothing
    none,      // no device can be opened
};

struct ScenarioOutcome {
    std::string console;                    // what the scenario wrote to std::cout
    std::string report;                     // what the scenario returned
    std::optional<WavRecording> recording;  // the wave writer's file, when there is one
};

// Runs `scenario` in a fresh process started from this test binary, inside an empty working directory,
// with OpenAL configured for `output`, and collects what it left. The test fails when the process does
// not exit with status 0 (a crash, a hang caught by an alarm, or a leak under LeakSanitizer).
ScenarioOutcome runSoundScenario(const std::string& caseName, AudioOutput output,
                                 const std::function<std::string()>& scenario);

// For use inside a scenario recording to "output.wav": wait until the recording shows sound at or after
// a time and return that time (or 0 after a few seconds without), or wait until it is this long.
double waitUntilAudible(double fromSeconds = 0.0);
void waitUntilRecorded(double seconds);
// How long the recording is so far; 0 before the output device has opened.
double recordedSeconds();
// Waits a few seconds at most for the output device to stop; whether it did.
bool waitUntilRecordingCloses();
