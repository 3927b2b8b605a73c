/*
 * Encodes 16-bit samples as a complete WAV image in memory, then writes that image to disk in one
 * go. A small cursor-based writer puts down each field in turn, so the order of calls in the
 * encoder is the file layout itself. Writing to disk reuses the encoder and adds only stream
 * handling and the error text.
 */
#include "content/audio/WavFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {
// Writes little-endian fields into a buffer sized up front.
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& target) : out(target) {}
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out[at++] = static_cast<uint8_t>(v >> (8 * i));
    }
    void U16(uint16_t v) {
        out[at++] = static_cast<uint8_t>(v);
        out[at++] = static_cast<uint8_t>(v >> 8);
    }
    void Tag(const char* tag) {
        for (int i = 0; i < 4; ++i)
            out[at++] = static_cast<uint8_t>(tag[i]);
    }

private:
    std::vector<uint8_t>& out;
    size_t at = 0;
};
}  // namespace

std::vector<uint8_t> EncodeWav(const AudioBuffer& buffer) {
    const uint32_t dataBytes = static_cast<uint32_t>(buffer.samples.size() * 2);
    const uint16_t blockAlign = static_cast<uint16_t>(buffer.channels * 2);
    // Writer neither grows the buffer nor checks its bounds, so the full size must be set here: 44
    // header bytes plus two per sample.
    std::vector<uint8_t> bytes(44 + static_cast<size_t>(dataBytes));
    Writer out(bytes);
    out.Tag("RIFF");
    // Counts what follows the first 8 bytes: 44 - 8 = 36, plus the data. Four samples give 36 + 8
    // = 44.
    out.U32(36 + dataBytes);
    out.Tag("WAVE");
    out.Tag("fmt ");
    out.U32(16);
    out.U16(1);  // integer PCM
    out.U16(static_cast<uint16_t>(buffer.channels));
    out.U32(static_cast<uint32_t>(buffer.sampleRate));
    // Bytes per second: 44100 Hz in stereo has a blockAlign of 4, giving 176400.
    out.U32(static_cast<uint32_t>(buffer.sampleRate) * blockAlign);
    out.U16(blockAlign);
    out.U16(16);
    out.Tag("data");
    out.U32(dataBytes);
    for (int16_t s : buffer.samples)
        out.U16(static_cast<uint16_t>(s));
    return bytes;
}

bool WriteWav(const std::string& path, const AudioBuffer& buffer, std::string& error) {
    const std::vector<uint8_t> bytes = EncodeWav(buffer);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file)
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
