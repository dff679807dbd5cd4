/*
 * Encodes mono float samples as an Ogg Vorbis file. writeOggVorbis creates the folder and the
 * output stream, and VorbisEncoder writes the three header packets in start. It then takes samples
 * in chunks of kChunkSamples, writing each finished page; a final empty call ends the stream so
 * the last pages are written. The encoder owns all libvorbis and libogg state and clears what it
 * set up when destroyed.
 */
#include "OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace assetgen {

namespace {

constexpr int kStreamSerial = 0x436F7276;  // any fixed number; a random one would change the bytes
constexpr size_t kChunkSamples = 4096;

// Owns the encoder state for one file.
class VorbisEncoder {
public:
    VorbisEncoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    // The dsp, block and stream states are set up only once start gets past the encoder setup, so
    // they are cleared only in that case; info and comment are initialised in the constructor.
    ~VorbisEncoder() {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    bool start(int sampleRateHz, float quality, std::ostream& out) {
        // One channel. If this fails, nothing further has been initialised, so the destructor only
        // clears info and comment.
        if (vorbis_encode_init_vbr(&info, 1, sampleRateHz, quality) != 0) {
            return false;
        }
        vorbis_comment_add_tag(&comment, "ENCODER", "corvalen assetgen");
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, kStreamSerial);
        started = true;
        ogg_packet header, commentHeader, codebooks;
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codebooks);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codebooks);
        ogg_page page;
        // Flushing puts the headers on their own pages, ahead of any audio page.
        while (ogg_stream_flush(&stream, &page) != 0) {
            writePage(page, out);
        }
        return true;
    }

    // An empty span marks the end of the stream.
    void encode(const float* samples, size_t count, std::ostream& out) {
        // Samples go into channel 0 of the analysis buffer. A count of 0 tells the library the
        // input has ended, so it emits the final blocks and marks the end of the stream.
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            std::copy(samples, samples + count, buffer[0]);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            // One block can yield several packets, and a page is written only once enough data
            // fills it; leftovers wait for the next call, until the end-of-stream packet forces
            // out the last page.
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(page, out);
                }
            }
        }
    }

private:
    static void writePage(const ogg_page& page, std::ostream& out) {
        out.write(reinterpret_cast<const char*>(page.header), page.header_len);
        out.write(reinterpret_cast<const char*>(page.body), page.body_len);
    }

    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool started = false;
};

}  // namespace

bool writeOggVorbis(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRateHz,
                    float quality, std::string& error) {
    std::error_code folderError;
    // A failure to create the folder is not reported here; it shows up as the file stream failing
    // to open.
    std::filesystem::create_directories(file.parent_path(), folderError);
    std::ofstream out(file, std::ios::binary);
    VorbisEncoder encoder;
    if (!out || !encoder.start(sampleRateHz, quality, out)) {
        error = "cannot start encoding " + file.string();
        return false;
    }
    // Chunking bounds each request for analysis buffer space; e.g. 10000 samples go as 4096, 4096
    // and 1808.
    for (size_t offset = 0; offset < samples.size(); offset += kChunkSamples) {
        encoder.encode(samples.data() + offset, std::min(kChunkSamples, samples.size() - offset), out);
    }
    encoder.encode(nullptr, 0, out);
    // Checked once after all writes, since a stream's failure state stays set.
    if (!out) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace assetgen
