/*
 * Reads 16-bit PCM out of a RIFF/WAVE file held in memory. FindChunks makes one pass that notes
 * the format and the sample bytes without judging them, and FormatProblem then decides whether
 * that format can be played. DecodeWave orders these checks so that the most basic fault is the
 * one reported, and fills the clip only when none is left.
 */
#include "engine/audio/WaveDecoder.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/ClipLimits.h"
#include "engine/audio/LittleEndian.h"

namespace engine {

namespace {

// Every number in a WAV header is at most four bytes wide.
std::uint32_t WaveField(std::string_view bytes, std::size_t at, std::size_t count) {
    return static_cast<std::uint32_t>(ReadLittleEndian(bytes, at, count));
}

struct Format {
    std::uint32_t code = 0;
    std::uint32_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t blockAlign = 0;
    std::uint32_t bitsPerSample = 0;
};

// data is a view into the caller's bytes, not a copy, so it must not outlive them. truncated is
// set by any chunk that claims more bytes than remain, whatever its id.
struct Chunks {
    std::optional<Format> format;
    std::optional<std::string_view> data;
    bool truncated = false;
};

// Walks the chunks after the 12-byte RIFF header; chunk bodies are padded to an even size.
Chunks FindChunks(std::string_view bytes) {
    Chunks found;
    std::size_t at = 12;
    // Fewer than eight bytes left over cannot hold a chunk header and are ignored.
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = WaveField(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (size > available) {
            found.truncated = true;
        }
        // A format chunk under 16 bytes is passed over and ends up reported as missing. If several
        // are usable the last one counts, whereas for data the first does.
        if (id == "fmt " && size >= 16 && size <= available) {
            // Bytes 8 to 11 of the chunk, the average byte rate, are not read.
            found.format = Format{WaveField(bytes, body, 2), WaveField(bytes, body + 2, 2),
                                  WaveField(bytes, body + 4, 4), WaveField(bytes, body + 12, 2),
                                  WaveField(bytes, body + 14, 2)};
        } else if (id == "data" && !found.data) {
            found.data = bytes.substr(body, std::min(size, available));
        }
        if (size > available) {
            break;
        }
        // A body of 5 bytes starting at 20 puts the next chunk at 26. If the final pad byte is
        // absent, at merely passes the end and the loop stops.
        at = body + size + (size % 2);
    }
    return found;
}

std::optional<std::string> FormatProblem(const Format& format) {
    constexpr std::uint32_t kPcm = 1;
    if (format.code != kPcm || format.bitsPerSample != 16) {
        return "only 16-bit PCM is read (format " + std::to_string(format.code) + ", " +
               std::to_string(format.bitsPerSample) + " bits)";
    }
    if (auto problem = ClipFormatProblem(format.sampleRate, format.channels)) {
        return problem;
    }
    // Two bytes per sample, so 4 for stereo. As the channel count has already been accepted, this
    // also keeps the divisor in DecodeWave from being zero.
    if (format.blockAlign != format.channels * 2) {
        return "the format chunk is inconsistent (" + std::to_string(format.channels) +
               " channels, " + std::to_string(format.sampleRate) + " Hz, block " +
               std::to_string(format.blockAlign) + " bytes)";
    }
    return std::nullopt;
}

}  // namespace

bool DecodeWave(std::string_view bytes, AudioClip& clip, std::string& problem) {
    // The length is tested first because substr throws when its start lies beyond the end.
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        problem = "not a RIFF/WAVE file";
        return false;
    }
    const Chunks chunks = FindChunks(bytes);
    // Comes before the missing-chunk checks, since a cut file may lack those chunks for that very
    // reason.
    if (chunks.truncated) {
        problem = "the file is cut short";
        return false;
    }
    if (!chunks.format) {
        problem = "no format chunk";
        return false;
    }
    if (const auto formatProblem = FormatProblem(*chunks.format)) {
        problem = *formatProblem;
        return false;
    }
    if (!chunks.data) {
        problem = "no data chunk";
        return false;
    }
    const Format& format = *chunks.format;
    // Rounds down, so an incomplete last frame is dropped: 10 bytes of stereo give 2 frames. An
    // empty data chunk gives 0, which the size check refuses.
    const std::size_t frames = chunks.data->size() / format.blockAlign;
    // Widened to 64 bits so that the product cannot wrap where size_t is narrower.
    if (auto sizeProblem = ClipSizeProblem(std::uint64_t{frames} * format.channels)) {
        problem = *sizeProblem;
        return false;
    }
    std::vector<std::int16_t> samples(frames * format.channels);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The two bytes are read as unsigned and then taken as signed: 0xFFFF becomes -1.
        samples[i] = static_cast<std::int16_t>(WaveField(*chunks.data, i * 2, 2));
    }
    clip.sampleRate = static_cast<int>(format.sampleRate);
    clip.channels = static_cast<int>(format.channels);
    clip.samples = std::move(samples);
    clip.length = static_cast<float>(static_cast<double>(frames) / format.sampleRate);
    return true;
}

}  // namespace engine
