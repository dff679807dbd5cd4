/*
 * Turns a GhostRun into the little-endian byte layout and back, and handles ghost files on disk.
 * Writing appends each field lowest byte first. Parsing reads the same fields in the same order
 * through a FieldReader whose failure sticks, so a run of reads can be checked once, and it weighs
 * every count against the bytes left before sizing anything for it. loadGhost reads a path, moves
 * a broken file aside and grades the parsed run against the asked level, writeGhost makes the
 * folder and writes the file atomically, and removeStaleGhostTemporaries sweeps old temporary
 * files left by killed writes.
 */
#include "core/GhostFile.h"

#include "core/AtomicFile.h"
#include "core/MoveAside.h"
#include "core/RegularFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace {

constexpr std::string_view magic = "CVGHOST\n";
constexpr uint8_t flashlightFlag = 1;
constexpr size_t temporarySuffixLength = 6;  // as core/AtomicFile.cpp names its temporary files
constexpr std::string_view temporaryInfix = ".ghost";

// Lowest byte first whatever the host's order: 0x0102 as a uint16_t appends 0x02, then 0x01.
template <typename Unsigned>
void putUnsigned(std::string& out, Unsigned value) {
    for (size_t byte = 0; byte < sizeof(Unsigned); ++byte) {
        out.push_back(static_cast<char>((value >> (8 * byte)) & 0xFF));
    }
}

// The float's bit pattern is stored untouched via memcpy, so parsing restores the exact value and
// the same bytes.
void putFloat(std::string& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    putUnsigned(out, bits);
}

void putDouble(std::string& out, double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    putUnsigned(out, bits);
}

// Reads fields off the front of the bytes; once one is missing every later read fails too.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : rest(bytes) {}

    // Rebuilds the value lowest byte first, the mirror of putUnsigned; each byte is cast to
    // uint8_t before widening so a negative char does not spread sign bits.
    template <typename Unsigned>
    bool read(Unsigned& value) {
        if (!ok || rest.size() < sizeof(Unsigned)) {
            ok = false;
            return false;
        }
        value = 0;
        for (size_t byte = 0; byte < sizeof(Unsigned); ++byte) {
            value |= static_cast<Unsigned>(static_cast<uint8_t>(rest[byte])) << (8 * byte);
        }
        rest.remove_prefix(sizeof(Unsigned));
        return true;
    }
    // A failed read leaves bits at 0, so value becomes 0.0f, and the sticky ok is returned;
    // callers reading several fields can check ok once at the end.
    bool read(float& value) {
        uint32_t bits = 0;
        read(bits);
        std::memcpy(&value, &bits, sizeof value);
        return ok;
    }
    bool read(double& value) {
        uint64_t bits = 0;
        read(bits);
        std::memcpy(&value, &bits, sizeof value);
        return ok;
    }
    // Copies `length` bytes as text; a length running past the end fails and sticks like the
    // numeric reads.
    bool read(std::string& text, size_t length) {
        if (!ok || rest.size() < length) {
            ok = false;
            return false;
        }
        text.assign(rest.substr(0, length));
        rest.remove_prefix(length);
        return true;
    }

    bool ok = true;
    std::string_view rest;
};

// NaN fails isfinite, so it is never a time; infinities and negatives are refused too.
bool isTime(double seconds) { return std::isfinite(seconds) && seconds >= 0.0; }

// Reads one sample's 29 bytes (seven floats and a flag byte) without checking each read, then
// tests ok once, since a short read makes every later read fail.
std::string readSample(FieldReader& fields, GhostSample& sample) {
    uint8_t flags = 0;
    fields.read(sample.levelSeconds);
    for (float& coordinate : sample.eye) {
        fields.read(coordinate);
    }
    fields.read(sample.yawDegrees);
    fields.read(sample.pitchDegrees);
    fields.read(sample.rollDegrees);
    fields.read(flags);
    if (!fields.ok) {
        return "cut short";
    }
    for (float value : {sample.eye[0], sample.eye[1], sample.eye[2], sample.yawDegrees, sample.pitchDegrees,
                        sample.rollDegrees}) {
        if (!std::isfinite(value)) {
            return "a sample is not a number";
        }
    }
    if (!isTime(sample.levelSeconds)) {
        return "a sample's time is not a time";
    }
    // Any bit besides the flashlight bit is refused, so flags this version does not know are never
    // silently dropped.
    if ((flags & ~flashlightFlag) != 0) {
        return "a sample has unknown flags";
    }
    sample.flashlightOn = (flags & flashlightFlag) != 0;
    return "";
}

}  // namespace

std::string ghostFileBytes(const GhostRun& run) {
    std::string out;
    // The 32 covers the fixed fields after the magic, 4+2+8+8+4+4 = 30 bytes; each door adds 4 and
    // each sample ghostSampleBytes.
    out.reserve(magic.size() + 32 + run.levelId.size() + run.doorSeconds.size() * 4 +
                run.samples.size() * ghostSampleBytes);
    out.append(magic);
    putUnsigned(out, ghostFormatVersion);
    putUnsigned(out, static_cast<uint16_t>(run.levelId.size()));
    out.append(run.levelId);
    putUnsigned(out, run.levelHash);
    putDouble(out, run.levelSeconds);
    putUnsigned(out, static_cast<uint32_t>(run.doorSeconds.size()));
    for (float seconds : run.doorSeconds) {
        putFloat(out, seconds);
    }
    putUnsigned(out, static_cast<uint32_t>(run.samples.size()));
    for (const GhostSample& sample : run.samples) {
        putFloat(out, sample.levelSeconds);
        for (float coordinate : sample.eye) {
            putFloat(out, coordinate);
        }
        putFloat(out, sample.yawDegrees);
        putFloat(out, sample.pitchDegrees);
        putFloat(out, sample.rollDegrees);
        // The flag byte is written as 1 or 0, the only values readSample accepts.
        out.push_back(static_cast<char>(sample.flashlightOn ? flashlightFlag : 0));
    }
    return out;
}

std::string parseGhostFile(std::string_view bytes, GhostRun& run) {
    // A file shorter than the magic that matches its start is reported as cut short; a differing
    // byte means it is no ghost file.
    if (bytes.substr(0, magic.size()) != magic) {
        return bytes.size() < magic.size() && magic.substr(0, bytes.size()) == bytes ? "cut short"
                                                                                     : "no ghost file";
    }
    FieldReader fields(bytes.substr(magic.size()));
    GhostRun read;
    uint32_t version = 0;
    uint16_t idLength = 0;
    uint32_t doorCount = 0;
    uint32_t sampleCount = 0;
    if (!fields.read(version)) {
        return "cut short";
    }
    // Accepts versions 1 through ghostFormatVersion.
    if (version == 0 || version > ghostFormatVersion) {
        return "written by a newer game (version " + std::to_string(version) + ")";
    }
    // These reads go unchecked: a failure sticks, so the checked read of doorCount below reports
    // any of them as cut short.
    fields.read(idLength);
    fields.read(read.levelId, idLength);
    fields.read(read.levelHash);
    fields.read(read.levelSeconds);
    if (!fields.read(doorCount)) {
        return "cut short";
    }
    if (read.levelId.empty()) {
        return "no level id";
    }
    if (!isTime(read.levelSeconds)) {
        return "the level time is not a time";
    }
    // Division weighs the claim against the bytes left without multiplying: with 10 bytes left and
    // doorCount 3, 10/4 = 2 < 3, so it is cut short before resize allocates.
    if (doorCount > maxGhostDoors || fields.rest.size() / 4 < doorCount) {
        return doorCount > maxGhostDoors ? "too many doors" : "cut short";
    }
    read.doorSeconds.resize(doorCount);
    for (float& seconds : read.doorSeconds) {
        // Enough bytes were proven above, so only the value needs checking.
        fields.read(seconds);
        if (!isTime(seconds)) {
            return "a door's time is not a time";
        }
    }
    if (!fields.read(sampleCount)) {
        return "cut short";
    }
    if (sampleCount > maxGhostSamples) {
        return "too many samples (" + std::to_string(sampleCount) + ")";
    }
    // The count is weighed against the bytes before anything is made for it.
    if (fields.rest.size() / ghostSampleBytes < sampleCount) {
        return "cut short";
    }
    read.samples.resize(sampleCount);
    // Times must not fall; starting from 0 adds no bound, since readSample already refuses
    // negative times.
    float lastSeconds = 0.0f;
    for (GhostSample& sample : read.samples) {
        const std::string broken = readSample(fields, sample);
        if (!broken.empty()) {
            return broken;
        }
        if (sample.levelSeconds < lastSeconds) {
            return "the samples' times fall back";
        }
        lastSeconds = sample.levelSeconds;
    }
    if (!fields.rest.empty()) {
        return "bytes after the last sample";
    }
    // `run` is replaced only here, after every check has passed, so a failed parse never leaves it
    // half-filled.
    run = std::move(read);
    return "";
}

std::string ghostFolder(const std::string& dataFolder) {
    // An empty data folder yields an empty path, which loadGhost takes as no ghost.
    return dataFolder.empty() ? "" : (std::filesystem::path(dataFolder) / "ghosts").string();
}

std::string ghostFilePath(const std::string& dataFolder, const std::string& levelKey) {
    return dataFolder.empty()
               ? ""
               : (std::filesystem::path(ghostFolder(dataFolder)) / (levelKey + ".ghost")).string();
}

GhostLoad loadGhost(const std::string& path, const std::string& levelId, uint64_t levelHash,
                    std::time_t now) {
    // load starts as Missing, which the early return below gives for an empty path or a path or
    // parent that does not exist; other lstat failures go on to the readability check, which names
    // the problem.
    GhostLoad load;
    struct stat status {};
    // A ghosts "folder" that is a file holds no ghost either; the next write says what is wrong.
    if (path.empty() || (lstat(path.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR))) {
        return load;
    }
    std::string broken = whyNotReadableRegularFile(path);
    std::string bytes;
    if (broken.empty()) {
        // A failed read with no reason of its own is reported with EIO's text.
        broken = readRegularFile(path, bytes) ? parseGhostFile(bytes, load.run) : std::strerror(EIO);
    }
    if (!broken.empty()) {
        // Whatever was parsed into run is cleared, so only a fitting ghost carries samples.
        load.fit = GhostFit::Unreadable;
        load.run = {};
        const std::string movedTo = moveAsideAsBroken(path, now);
        // An empty result from moveAsideAsBroken is taken as a failed move, and the message quotes
        // errno's text as it stands after that call.
        load.message = movedTo.empty() ? "Ghost unreadable: '" + path + "' (" + broken +
                                             ") cannot be moved aside: " + std::strerror(errno)
                                       : "Ghost unreadable (" + broken + "), kept as '" + movedTo + "'";
        return load;
    }
    // The id is weighed before the hash, so a file for another level reads as OtherLevel whatever
    // its hash; either mismatch discards the run.
    if (load.run.levelId != levelId) {
        load.fit = GhostFit::OtherLevel;
    } else if (load.run.levelHash != levelHash) {
        load.fit = GhostFit::OtherVersion;
    } else {
        load.fit = GhostFit::Fits;
        return load;
    }
    load.run = {};
    return load;
}

std::string writeGhost(const std::string& path, const GhostRun& run) {
    // A folder that cannot be made is reported as it is, and nothing is written.
    const std::string notMade = createFoldersFor(path);
    return notMade.empty() ? writeFileAtomically(path, ghostFileBytes(run)) : notMade;
}

int removeStaleGhostTemporaries(const std::string& folder, std::time_t now, double olderThanSeconds) {
    std::error_code error;
    int removed = 0;
    // The error_code forms keep the walk from throwing; a folder that cannot be opened, or an
    // error while stepping, ends it.
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        // Example: '.a.ghost.Xy12Zq' has its last dot at 8, six characters after it and '.ghost'
        // at 2..7, so it matches; lastDot > 6 keeps the compare inside the name and keeps '.ghost'
        // from being the leading dot.
        const size_t lastDot = name.rfind('.');
        // ".<key>.ghost.XXXXXX"
        const bool temporary =
            name[0] == '.' && lastDot != std::string::npos && lastDot > temporaryInfix.size() &&
            name.size() - lastDot - 1 == temporarySuffixLength &&
            name.compare(lastDot - temporaryInfix.size(), temporaryInfix.size(), temporaryInfix) == 0;
        struct stat status {};
        // lstat does not follow links, so links and folders are skipped; only a regular file last
        // modified at least olderThanSeconds before now is removed.
        if (!temporary || lstat(entry->path().c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
            std::difftime(now, status.st_mtime) < olderThanSeconds) {
            continue;
        }
        // A file that could not be removed is not counted.
        removed += std::filesystem::remove(entry->path(), error) ? 1 : 0;
    }
    return removed;
}
