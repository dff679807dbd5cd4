/*
 * Supplies the audio tests with generated Ogg Vorbis tones, a reader for float wave recordings,
 * and a way to run a scenario in a child process against a chosen OpenAL Soft backend.
 * runSoundScenario writes the case's alsoft.conf and runs the scenario as a gtest death-test
 * child. The child changes into the case directory, sends stdout to console.txt and writes the
 * returned report, then the parent reads those files and output.wav back. Inside the child, the
 * wait helpers poll output.wav as the wave backend fills it, so a scenario can time its steps by
 * what has been recorded. Each scenario gets its own process, so process-wide sound state starts
 * fresh per case.
 */
#include "audio_test_support.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

constexpr double pi = 3.14159265358979323846;
constexpr const char* scenarioRootVariable = "CORVALEN_AUDIO_SCENARIO_ROOT";
constexpr const char* recordingName = "output.wav";
// How long each wait helper polls before giving up.
constexpr std::chrono::seconds recordingWaitLimit{3};
// A hung child is ended by SIGALRM, whose default action kills it, so EXPECT_EXIT never sees exit
// code 0.
constexpr unsigned scenarioAlarmSeconds = 10;

// An Ogg page is its header bytes followed by its body bytes; both are appended as they are to
// build the file.
void appendPage(std::string& bytes, const ogg_page& page) {
    bytes.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    bytes.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// Starts at the most significant byte and shifts down: the bytes 0x44 0xAC 0x00 0x00 give 0xAC44,
// which is 44100.
std::uint32_t readLittleEndian(const std::string& bytes, std::size_t offset, int byteCount) {
    std::uint32_t value = 0;
    for (int i = byteCount - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    }
    return value;
}

// The scenario directories of one test run live under one root. The exec'd child finds the root its
// parent made through the environment, so both compute the same scenario paths.
class ScenarioRoot {
public:
    ScenarioRoot() {
        if (const char* inherited = std::getenv(scenarioRootVariable)) {
            path = inherited;
            return;
        }
        std::string pattern = (std::filesystem::temp_directory_path() / "corvalen-audio-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create " + pattern);
        }
        path = pattern;
        // Overwrites any earlier value, so every later child inherits this root.
        setenv(scenarioRootVariable, path.c_str(), 1);
        owned = true;
    }
    ~ScenarioRoot() {
        if (!owned) {
            return;
        }
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    ScenarioRoot(const ScenarioRoot&) = delete;
    ScenarioRoot& operator=(const ScenarioRoot&) = delete;

    std::string path;

private:
    // The child ends with std::exit, which runs static destructors, so only the process that made
    // the root removes it. Otherwise a child would delete the files its parent is about to read.
    bool owned = false;
};

std::string scenarioDirectory(const std::string& caseName) {
    // Made once per process: in the parent at its first scenario, and in each child from the
    // inherited variable.
    static ScenarioRoot root;
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // Suite, test and case name make up the path, so the parent and the re-executed child, running
    // the same test and case, reach the same directory without passing it along.
    std::string name = std::string(test->test_suite_name()) + "." + test->name() + "." + caseName;
    // A '/' in a name would otherwise add a directory level.
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    const std::string directory = root.path + "/" + name;
    std::filesystem::create_directories(directory);
    return directory;
}

std::string alsoftConfig(AudioOutput output, const std::string& directory) {
    switch (output) {
        // 32-bit float samples, the only kind readWavRecording accepts, written to the case's own
        // output.wav.
        case AudioOutput::waveFile:
            return "[general]\ndrivers=wave\nchannels=stereo\nsample-type=float32\nfrequency=44100\n"
                   "[wave]\nfile=" +
                   directory + "/" + recordingName + "\n";
        // A device opens, but nothing is recorded.
        case AudioOutput::discard:
            return "[general]\ndrivers=null\n";
        // No backend has this name, so opening a device fails.
        case AudioOutput::none:
            return "[general]\ndrivers=no-such-backend\n";
    }
    return {};
}

// The child's side: never returns.
[[noreturn]] void runScenarioHere(const std::string& directory,
                                  const std::function<std::string()>& scenario) {
    alarm(scenarioAlarmSeconds);
    // Removed so that only the config written for this case chooses the backend.
    unsetenv("ALSOFT_DRIVERS");
    setenv("ALSOFT_CONF", (directory + "/alsoft.conf").c_str(), 1);
    // From here on, relative paths such as sounds/ and output.wav resolve inside the case
    // directory. Exit code 2 makes EXPECT_EXIT fail.
    if (chdir(directory.c_str()) != 0) {
        std::exit(2);
    }
    std::ofstream console(directory + "/console.txt");
    // Only std::cout is captured; whatever the code under test prints there becomes the parent's
    // console string.
    std::streambuf* realConsole = std::cout.rdbuf(console.rdbuf());
    const std::string report = scenario();
    // Restored and closed before the report is written, so console.txt is complete by the time the
    // child exits.
    std::cout.rdbuf(realConsole);
    console.close();
    writeFile(directory + "/report.txt", report);
    std::exit(0);
}

template <typename Done>
void waitForRecording(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + recordingWaitLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        const std::optional<WavRecording> recording = readWavRecording(recordingName);
        if (recording && done(*recording)) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

// Encodes a sine tone as an in-memory Ogg Vorbis file at VBR quality 0.5. If the encoder refuses
// the channel count or rate, it adds a failure and returns an empty string.
std::string encodeToneOgg(const ToneRecipe& tone) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, tone.channelCount, tone.sampleRateHz, 0.5f) != 0) {
        vorbis_info_clear(&info);
        ADD_FAILURE() << "libvorbisenc refused the tone format";
        return {};
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet identification, comments, codebooks;
    // The three Vorbis header packets are flushed onto pages of their own, so audio data starts on
    // a fresh page.
    vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream, &identification);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    std::string bytes;
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) {
        appendPage(bytes, page);
    }

    // For example, 1.0 s at 44100 Hz gives 44100 frames.
    const int frameCount = static_cast<int>(std::lround(tone.seconds * tone.sampleRateHz));
    // Without an end amplitude the level stays constant.
    const float endAmplitude = tone.endAmplitude.value_or(tone.amplitude);
    float** channels = vorbis_analysis_buffer(&dsp, frameCount);
    for (int frame = 0; frame < frameCount; ++frame) {
        const double phase = 2.0 * pi * tone.frequencyHz * frame / tone.sampleRateHz;
        // A linear ramp across the tone: the pause test's 0.2-to-0.8 tone over 2 s is at 0.5 after
        // 1 s.
        const double amplitude =
            tone.amplitude + (endAmplitude - tone.amplitude) * static_cast<double>(frame) / frameCount;
        // Every channel gets the same sample.
        for (int channel = 0; channel < tone.channelCount; ++channel) {
            channels[channel][frame] = static_cast<float>(amplitude * std::sin(phase));
        }
    }
    vorbis_analysis_wrote(&dsp, frameCount);
    // Writing zero frames marks the end of the stream, so the encoder hands out its last blocks.
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            // A page is emitted once it holds at least pageBytes, which sets how much audio each
            // page carries.
            while (ogg_stream_pageout_fill(&stream, &page, tone.pageBytes) != 0) {
                appendPage(bytes, page);
            }
        }
    }
    // Flushes the last, partly filled page.
    while (ogg_stream_flush(&stream, &page) != 0) {
        appendPage(bytes, page);
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return bytes;
}

// Creates or truncates the file and writes the bytes exactly as given.
void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Writes files that a player cannot play into directory and returns their names relative to it;
// missing.ogg is never created.
std::vector<std::string> makeUnplayableSoundFiles(const std::string& directory) {
    // Fixed seed, so random.ogg has the same bytes on every run.
    std::mt19937 generator(7);
    std::string randomBytes(4096, '\0');
    for (char& byte : randomBytes) {
        byte = static_cast<char>(generator() & 0xFF);
    }
    writeFile(directory + "/empty.ogg", "");
    writeFile(directory + "/random.ogg", randomBytes);
    // Only the first 100 bytes of an encoded tone with the default recipe.
    writeFile(directory + "/headers-cut.ogg", encodeToneOgg({}).substr(0, 100));
    writeFile(directory + "/three-channels.ogg", encodeToneOgg({3, 44100, toneSeconds, 0.5f, 440.0f}));
    std::filesystem::create_directory(directory + "/directory.ogg");
    // A FIFO with no writer: a blocking open for reading waits for one.
    if (mkfifo((directory + "/fifo.ogg").c_str(), 0600) != 0) {
        ADD_FAILURE() << "cannot make a FIFO";
    }
    return {"missing.ogg",        "empty.ogg",     "random.ogg", "headers-cut.ogg",
            "three-channels.ogg", "directory.ogg", "fifo.ogg"};
}

// The whole file as bytes. A missing file gives an empty string, which the parent sees as an empty
// console or report.
std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A fresh temporary directory of its own, removed with its contents on destruction; removal errors
// are ignored.
ScratchDirectory::ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvalen-audio-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create " + pattern);
    }
    path = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

// Samples are interleaved, so 88200 stereo samples at 44100 Hz come to 1.0 s.
double WavRecording::seconds() const {
    return static_cast<double>(samples.size()) / channelCount / sampleRateHz;
}

std::size_t WavRecording::sampleIndexAt(double seconds) const {
    // The nearest frame: a time computed from a frame number leads back to that frame.
    const double frame = std::max(0.0, std::round(seconds * sampleRateHz));
    // Returns the index of the frame's first sample, clamped to the end: 0.5 s in stereo at 44100
    // Hz is frame 22050, index 44100.
    return std::min(samples.size(), static_cast<std::size_t>(frame) * channelCount);
}

// The largest absolute sample across all channels in [from, to); an empty or reversed range gives
// 0.
float WavRecording::peakBetween(double fromSeconds, double toSeconds) const {
    float peak = 0.0f;
    for (std::size_t i = sampleIndexAt(fromSeconds); i < sampleIndexAt(toSeconds); ++i) {
        peak = std::max(peak, std::fabs(samples[i]));
    }
    return peak;
}

// Root mean square over every channel's samples in the range, or 0 for an empty range; a sine of
// amplitude a gives a/√2.
float WavRecording::rmsBetween(double fromSeconds, double toSeconds) const {
    const std::size_t from = sampleIndexAt(fromSeconds);
    const std::size_t to = sampleIndexAt(toSeconds);
    double sumOfSquares = 0.0;
    for (std::size_t i = from; i < to; ++i) {
        sumOfSquares += static_cast<double>(samples[i]) * samples[i];
    }
    return to > from ? static_cast<float>(std::sqrt(sumOfSquares / static_cast<double>(to - from))) : 0.0f;
}

// The time of the frame holding the first sample above audibleLevel at or after fromSeconds; the
// integer division drops which channel it was.
std::optional<double> WavRecording::firstAudibleSeconds(double fromSeconds) const {
    for (std::size_t i = sampleIndexAt(fromSeconds); i < samples.size(); ++i) {
        if (std::fabs(samples[i]) > audibleLevel) {
            return static_cast<double>(i / channelCount) / sampleRateHz;
        }
    }
    return std::nullopt;
}

// Finds the first run of silenceSeconds in which every channel stays at or below audibleLevel, and
// returns where it begins, just after the last loud frame. A range that starts quiet returns
// fromSeconds' own frame. Gives nullopt if the recording ends before such a run completes.
std::optional<double> WavRecording::firstSilenceSeconds(double fromSeconds, double silenceSeconds) const {
    // For example, 0.1 s at 44100 Hz needs 4410 quiet frames.
    const std::size_t silenceFrames = static_cast<std::size_t>(std::ceil(silenceSeconds * sampleRateHz));
    const std::size_t channels = static_cast<std::size_t>(channelCount);
    std::size_t soundEndFrame = sampleIndexAt(fromSeconds) / channels;
    for (std::size_t frame = soundEndFrame; frame < samples.size() / channels; ++frame) {
        const auto first = samples.begin() + static_cast<std::ptrdiff_t>(frame * channels);
        if (std::any_of(first, first + channelCount,
                        [](float sample) { return std::fabs(sample) > audibleLevel; })) {
            // A loud frame moves the candidate end past itself, which restarts the quiet count.
            soundEndFrame = frame + 1;
        } else if (frame + 1 - soundEndFrame >= silenceFrames) {
            return static_cast<double>(soundEndFrame) / sampleRateHz;
        }
    }
    return std::nullopt;
}

// Walks the RIFF WAVE file chunk by chunk and accepts only 32-bit float samples, plain or in the
// extensible format. Any other format, or no data chunk, gives nullopt.
std::optional<WavRecording> readWavRecording(const std::string& path) {
    const std::string bytes = readFile(path);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return std::nullopt;
    }
    WavRecording recording;
    bool floatSamples = false;
    std::size_t offset = 12;
    while (offset + 8 <= bytes.size()) {
        const std::string id = bytes.substr(offset, 4);
        const std::size_t size = readLittleEndian(bytes, offset + 4, 4);
        const std::size_t body = offset + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            const std::uint32_t tag = readLittleEndian(bytes, body, 2);
            const std::uint32_t bits = readLittleEndian(bytes, body + 14, 2);
            // In the extensible format (0xFFFE) the subformat GUID starts 24 bytes into the chunk,
            // and its first two bytes hold the format code, 3 for float.
            const std::uint32_t subformat =
                size >= 26 && body + 26 <= bytes.size() ? readLittleEndian(bytes, body + 24, 2) : 0;
            recording.channelCount = static_cast<int>(readLittleEndian(bytes, body + 2, 2));
            recording.sampleRateHz = static_cast<int>(readLittleEndian(bytes, body + 4, 4));
            floatSamples = bits == 32 && (tag == 3 || (tag == 0xFFFE && subformat == 3));
        } else if (id == "data") {
            if (!floatSamples || recording.channelCount < 1 || recording.sampleRateHz < 1) {
                return std::nullopt;
            }
            // The size is only filled in when the writer closes the file.
            const std::size_t available = bytes.size() - body;
            // A file still being written has size 0, so the bytes present are used, cut to whole
            // frames: 1000 stereo float bytes give 125 frames, 250 samples.
            recording.closed = size != 0 && size <= available;
            const std::size_t dataBytes = recording.closed ? size : available;
            const std::size_t frameBytes = 4u * static_cast<std::size_t>(recording.channelCount);
            recording.samples.resize(dataBytes / frameBytes * recording.channelCount);
            // Copies the raw bytes into floats in host byte order.
            std::memcpy(recording.samples.data(), bytes.data() + body, recording.samples.size() * 4);
            return recording;
        }
        // Chunks are padded to an even length, so an odd size skips one byte more.
        offset = body + size + size % 2;
    }
    return std::nullopt;
}

// A child that does not exit with 0 adds a test failure; the outcome then holds whatever files it
// managed to leave.
ScenarioOutcome runSoundScenario(const std::string& caseName, AudioOutput output,
                                 const std::function<std::string()>& scenario) {
    const std::string directory = scenarioDirectory(caseName);
    writeFile(directory + "/alsoft.conf", alsoftConfig(output, directory));
    // The threadsafe style runs the child by re-executing the test binary, which is why the child
    // must rebuild the same paths from the environment and the test name.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(runScenarioHere(directory, scenario), testing::ExitedWithCode(0), "")
        << "scenario " << caseName;

    ScenarioOutcome outcome;
    outcome.console = readFile(directory + "/console.txt");
    outcome.report = readFile(directory + "/report.txt");
    // Read through the case's full path, since the parent never changes directory.
    outcome.recording = readWavRecording(directory + "/" + recordingName);
    return outcome;
}

// Returns the onset at or after fromSeconds, or 0.0 if nothing is heard within the wait limit.
double waitUntilAudible(double fromSeconds) {
    double onsetSeconds = 0.0;
    waitForRecording([&](const WavRecording& recording) {
        const std::optional<double> onset = recording.firstAudibleSeconds(fromSeconds);
        if (onset) {
            onsetSeconds = *onset;
        }
        return onset.has_value();
    });
    return onsetSeconds;
}

void waitUntilRecorded(double seconds) {
    waitForRecording([seconds](const WavRecording& recording) { return recording.seconds() >= seconds; });
}

// Length recorded so far, or 0.0 when the file is missing or unreadable; scenarios use it to mark
// a moment on the recording's clock.
double recordedSeconds() {
    const std::optional<WavRecording> recording = readWavRecording(recordingName);
    return recording ? recording->seconds() : 0.0;
}

// True once the writer has filled in the data size, which happens when the device closes.
bool waitUntilRecordingCloses() {
    bool closed = false;
    waitForRecording([&closed](const WavRecording& recording) {
        closed = recording.closed;
        return closed;
    });
    return closed;
}
