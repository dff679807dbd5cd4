// Encodes mono sample data as an Ogg Vorbis file with libvorbisenc.
// Called by the sound catalogue; the stream serial number is fixed so output is repeatable.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// samples in -1..1; quality is Vorbis VBR quality (-0.1 .. 1.0).
bool writeOggVorbis(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRateHz,
                    float quality, std::string& error);

}  // namespace assetgen
