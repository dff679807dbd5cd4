// Reads an Ogg Vorbis file into 16-bit PCM in memory.
// Used by a sound engine's worker thread; touches no audio device, so it may be called from any thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct DecodedSound {
    int channelCount = 0;  // 1 or 2
    int sampleRateHz = 0;
    std::vector<std::int16_t> samples;  // interleaved, host byte order
};

// Returns nothing for a path that is not a regular file, data that is not Ogg Vorbis, a decode error,
// a sound without samples, more than two channels, links of differing format, or more than
// maxPcmBytes of decoded data. A file cut short within its audio gives the complete pages before the
// cut. Gives up (returning nothing) as soon as stopRequested becomes true.
std::optional<DecodedSound> decodeOggFile(const std::string& filePath, std::size_t maxPcmBytes,
                                          const std::atomic<bool>& stopRequested);
