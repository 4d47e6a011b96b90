/*
 * Turns an Ogg Vorbis file held in memory into interleaved 16-bit samples, in two passes.
 * CheckPages first walks the container by itself, verifying page sizes, checksums and the end of
 * the stream, and hands back the length declared by the last page. DecodeOgg then opens the Vorbis
 * decoder in a bounded arena, checks format and length, and decodes block by block until that
 * declared length is filled. The clip is written only after everything has succeeded.
 */
#include "engine/audio/OggDecoder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/ClipLimits.h"
#include "engine/audio/LittleEndian.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

namespace {

// The fixed part of a page header. Its last byte, at offset 26, counts the segment sizes that
// follow, one byte each.
constexpr std::size_t kPageHeaderSize = 27;
// Enough for the decoder's tables for a clip of ours (about 170 KB); more is given when a
// stream asks for it, up to a limit.
constexpr std::size_t kDecoderMemory = 256 * 1024;
constexpr std::size_t kMaxDecoderMemory = 8 * 1024 * 1024;
constexpr std::uint8_t kFirstPageFlag = 0x02;
constexpr std::uint8_t kLastPageFlag = 0x04;

// The Ogg checksum: CRC-32 with polynomial 0x04C11DB7, most significant bit first, no inversion.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    // Entry i is what eight shifts make of byte i placed in the top bits. For i = 1 the bit
    // reaches the top after seven shifts and the eighth replaces it with the polynomial, so entry
    // 1 is 0x04C11DB7.
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t value = i << 24;
        for (int bit = 0; bit < 8; ++bit) {
            value = (value & 0x80000000u) != 0 ? (value << 1) ^ 0x04C11DB7u : value << 1;
        }
        table[i] = value;
    }
    return table;
}();

// char may be signed; without the cast a byte of 0x80 or more could come out negative and spoil
// sizes and table indexes.
std::uint8_t Byte(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]);
}

// The checksum of a page, read with its own checksum field as zeros.
std::uint32_t PageCrc(std::string_view page) {
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        const std::uint8_t byte = i >= 22 && i < 26 ? 0 : Byte(page, i);
        crc = (crc << 8) ^ kCrcTable[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

struct StreamEnd {
    std::uint64_t lastGranule = 0;  // samples per channel up to the end of the last page
};

// Walks every page of the file; returns the last page's position, or says what is wrong.
std::optional<StreamEnd> CheckPages(std::string_view bytes, std::string& problem) {
    std::size_t at = 0;
    std::size_t page = 0;
    StreamEnd end;
    bool ended = false;
    while (at < bytes.size()) {
        // Each length test comes before the reads that depend on it: first the fixed header, then
        // the segment table, then the page body.
        if (bytes.size() - at < kPageHeaderSize) {
            problem = "the file is cut short";
            return std::nullopt;
        }
        if (bytes.substr(at, 4) != "OggS" || Byte(bytes, at + 4) != 0) {
            problem = page == 0
                          ? "not an Ogg file"
                          : "page " + std::to_string(page + 1) + " does not start like an Ogg page";
            return std::nullopt;
        }
        // Set by the page before this one, so a second stream appended to the first is refused
        // too.
        if (ended) {
            problem = "more follows the stream's last page";
            return std::nullopt;
        }
        const std::uint8_t flags = Byte(bytes, at + 5);
        const std::size_t segments = Byte(bytes, at + 26);
        std::size_t size = kPageHeaderSize + segments;
        if (bytes.size() - at < size) {
            problem = "the file is cut short";
            return std::nullopt;
        }
        // The body is as long as its segments together: two segments of 255 and 10 bytes make a
        // page of 27 + 2 + 265 = 294 bytes.
        for (std::size_t i = 0; i < segments; ++i) {
            size += Byte(bytes, at + kPageHeaderSize + i);
        }
        // substr would quietly shorten an overlong page, and the cut would then be reported as a
        // wrong checksum.
        if (bytes.size() - at < size) {
            problem = "the file is cut short";
            return std::nullopt;
        }
        const std::string_view whole = bytes.substr(at, size);
        // Compared before the flags and position are acted on, so a corrupted one is reported as
        // damage.
        if (PageCrc(whole) != ReadLittleEndian(whole, 22, 4)) {
            problem = "page " + std::to_string(page + 1) + " is damaged (its checksum is wrong)";
            return std::nullopt;
        }
        if (page == 0 && (flags & kFirstPageFlag) == 0) {
            problem = "the first page does not begin a stream";
            return std::nullopt;
        }
        ended = (flags & kLastPageFlag) != 0;
        // Overwritten by each page, so the last one's value remains. A position of all ones, Ogg's
        // mark for a page on which no packet ends, reads as a huge number and fails the length
        // limit in DecodeOgg.
        end.lastGranule = ReadLittleEndian(whole, 6, 8);
        at += size;
        ++page;
    }
    if (page == 0) {
        problem = "not an Ogg file";
        return std::nullopt;
    }
    if (!ended) {
        problem = "the file is cut short (the stream has no last page)";
        return std::nullopt;
    }
    return end;
}

struct VorbisCloser {
    void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
};
using Vorbis = std::unique_ptr<stb_vorbis, VorbisCloser>;

}  // namespace

bool DecodeOgg(std::string_view bytes, AudioClip& clip, std::string& problem) {
    const auto end = CheckPages(bytes, problem);
    if (!end) {
        return false;
    }
    // The decoder takes the length as an int.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        problem = "the file is too large";
        return false;
    }
    // The decoder works in memory of ours: whatever it takes is returned when the decoding ends,
    // even when a damaged header makes it give up half-way, and a stream cannot demand more
    // than kMaxDecoderMemory.
    std::vector<char> memory(kDecoderMemory);
    int error = 0;
    // Declared after the memory it works in, so it is destroyed first and closes while that memory
    // still exists.
    Vorbis vorbis;
    while (true) {
        stb_vorbis_alloc arena{memory.data(), static_cast<int>(memory.size())};
        vorbis.reset(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &error, &arena));
        // Only a lack of memory is worth another try. Doubling from 256 KB reaches 8 MB at the
        // sixth attempt, and that size is still tried before giving up.
        if (vorbis || error != VORBIS_outofmem || memory.size() >= kMaxDecoderMemory) {
            break;
        }
        // This may move the block, which is harmless here because no decoder is open on it.
        memory.assign(memory.size() * 2, 0);
    }
    if (!vorbis) {
        problem = error == VORBIS_outofmem
                      ? "its decoder would need more than " +
                            std::to_string(kMaxDecoderMemory / (1024 * 1024)) + " MB"
                      : "not an Ogg Vorbis stream (decoder error " + std::to_string(error) + ")";
        return false;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
    // A negative count would turn into an enormous unsigned one.
    const auto channels = static_cast<std::size_t>(std::max(info.channels, 0));
    if (auto formatProblem = ClipFormatProblem(info.sample_rate, channels)) {
        problem = *formatProblem;
        return false;
    }
    // The last page says how long the stream is; checked before anything is allocated.
    if (end->lastGranule > kMaxClipSamples) {
        problem = *ClipSizeProblem(end->lastGranule);
        return false;
    }
    // With the length capped at 2^25 and at most two channels, the products below stay within 2^26
    // and cannot wrap.
    const std::size_t frames = end->lastGranule;
    if (auto sizeProblem = ClipSizeProblem(frames * channels)) {
        problem = *sizeProblem;
        return false;
    }
    std::vector<std::int16_t> samples(frames * channels);
    std::size_t decodedFrames = 0;
    float** output = nullptr;
    int frameChannels = 0;
    while (decodedFrames < frames) {
        const int decoded = stb_vorbis_get_frame_float(vorbis.get(), &frameChannels, &output);
        // Nothing more to decode; the check after the loop decides whether that came too early.
        if (decoded <= 0) {
            break;
        }
        // The sample buffer was sized for the opening channel count, and output has only
        // frameChannels planes to read.
        if (static_cast<std::size_t>(frameChannels) != channels) {
            problem = "the channel count changes inside the stream";
            return false;
        }
        // The final block can run past the declared end and is trimmed: with 1000 frames declared
        // and 960 done, a block of 128 keeps 40.
        const std::size_t kept =
            std::min(static_cast<std::size_t>(decoded), frames - decodedFrames);
        std::int16_t* into = samples.data() + decodedFrames * channels;
        // The decoder gives one plane per channel, while clips are interleaved: in stereo, frame 3
        // of the second channel lands at 3 * 2 + 1 = 7.
        for (std::size_t c = 0; c < channels; ++c) {
            const float* from = output[c];
            for (std::size_t i = 0; i < kept; ++i) {
                into[i * channels + c] = ToClipSample(from[i]);
            }
        }
        decodedFrames += kept;
    }
    if (decodedFrames < frames) {
        problem = "it decodes to " + std::to_string(decodedFrames) +
                  " samples where its last page declares " + std::to_string(frames);
        return false;
    }
    clip.sampleRate = info.sample_rate;
    clip.channels = static_cast<int>(channels);
    clip.samples = std::move(samples);
    // Divided as doubles because a float cannot hold every frame count up to 2^25 exactly: 88200
    // frames at 44100 Hz give 2 seconds.
    clip.length = static_cast<float>(static_cast<double>(frames) / info.sample_rate);
    return true;
}

}  // namespace engine
