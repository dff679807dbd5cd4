/*
 * Lists the three game sounds with their file, length and Vorbis quality, then either synthesises
 * and encodes each one or reads each file back to check it. writeSounds stops at the first failed
 * write, leaving earlier files written and the reason in error; checkSounds carries on and
 * collects one problem string per bad file. Both rebuild the catalogue on every call, so writer
 * and checker agree on file names and lengths.
 */
#include "SoundCatalog.h"

#include "OggVorbisWriter.h"
#include "SoundSynth.h"

#include <vorbis/vorbisfile.h>

#include <cmath>

namespace assetgen {

std::vector<SoundRecipe> soundCatalog() {
    return {
        {"sounds/ambient_real.ogg", 16.0f, 0.1f, synthesizeAmbientLoop},
        {"sounds/door_open_close.ogg", 1.5f, 0.3f, synthesizeDoorSlide},
        {"sounds/flashlight_on_off.ogg", 0.1f, 0.3f, synthesizeFlashlightClick},
    };
}

bool writeSounds(const std::filesystem::path& gameDir, std::string& error) {
    for (const SoundRecipe& sound : soundCatalog()) {
        // The synthesiser is called with the recipe's own length, so the written sample count is
        // the one checkSounds expects.
        if (!writeOggVorbis(gameDir / sound.file, sound.synthesize(sound.seconds), kSampleRateHz,
                            sound.quality, error)) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> checkSounds(const std::filesystem::path& gameDir) {
    std::vector<std::string> problems;
    for (const SoundRecipe& sound : soundCatalog()) {
        std::string path = (gameDir / sound.file).string();
        OggVorbis_File vorbisFile;
        // A file that fails to open is reported and skipped, and ov_clear is never called for it.
        if (ov_fopen(path.c_str(), &vorbisFile) != 0) {
            problems.push_back(sound.file + ": not a readable Ogg Vorbis file");
            continue;
        }
        const vorbis_info* info = ov_info(&vorbisFile, -1);
        // Rounded the same way as the synthesiser's sampleCount: 1.5 s at 44100 Hz gives 66150
        // samples, 0.1 s gives 4410.
        long expectedSamples = std::lround(sound.seconds * kSampleRateHz);
        if (info->rate != kSampleRateHz || info->channels != 1 ||
            ov_pcm_total(&vorbisFile, -1) != expectedSamples) {
            problems.push_back(sound.file + ": " + std::to_string(info->channels) + " channels at " +
                               std::to_string(info->rate) + " Hz, " +
                               std::to_string(ov_pcm_total(&vorbisFile, -1)) + " samples instead of " +
                               std::to_string(expectedSamples));
        }
        ov_clear(&vorbisFile);
    }
    return problems;
}

}  // namespace assetgen
