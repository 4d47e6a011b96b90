/*
 * Builds WAVE files in memory and reads small Ogg fixtures, then checks that good ones decode to
 * the right samples and bad ones are refused with a telling message. The byte helpers nest:
 * LittleEndian feeds Chunk, Chunk feeds FormatChunk, and Riff wraps the result. OggPages finds the
 * pages of an Ogg file so that a test can damage one, and ResealPage then makes its checksum match
 * again. Most checks go through the fixture, which writes the file to a temporary folder, loads it
 * through Resources and collects the log messages. The last test calls the two decoders directly
 * on the bytes.
 */
#include "engine/audio/AudioClipLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/OggDecoder.h"
#include "engine/audio/WaveDecoder.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr double kPi = 3.14159265358979323846;

// Writes the lowest byte first and drops whatever lies above `bytes` bytes. 8000 is 0x1F40, so two
// bytes of it come out as 40 1F.
std::string LittleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return out;
}

// The size field holds the body's length without the padding byte that keeps the next chunk on an
// even offset. The body "odd" is stored with size 3 but takes 8 + 3 + 1 = 12 bytes.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string chunk = id + LittleEndian(static_cast<std::uint32_t>(body.size()), 4) + body;
    if (body.size() % 2 != 0) {
        chunk += '\0';
    }
    return chunk;
}

// The defaults describe valid 16-bit mono PCM. blockAlign is a field of its own, not worked out
// from the others, so that a test can make it disagree; a consistent value is channels * bits / 8,
// here 1 * 16 / 8 = 2.
struct WaveShape {
    std::uint32_t format = 1;
    std::uint32_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint32_t bits = 16;
    std::uint32_t blockAlign = 2;
};

// The body is 16 bytes long. The bytes-per-second field is an unsigned product and may wrap: for a
// rate of 0x80000000 and a block of 2 it becomes 0.
std::string FormatChunk(const WaveShape& shape) {
    return Chunk("fmt ", LittleEndian(shape.format, 2) + LittleEndian(shape.channels, 2) +
                             LittleEndian(shape.sampleRate, 4) +
                             LittleEndian(shape.sampleRate * shape.blockAlign, 4) +
                             LittleEndian(shape.blockAlign, 2) + LittleEndian(shape.bits, 2));
}

// The cast to an unsigned 16-bit value keeps the two's complement bits: -32768 becomes 0x8000 and
// is stored as 00 80.
std::string Samples(const std::vector<std::int16_t>& values) {
    std::string out;
    for (const std::int16_t value : values) {
        out += LittleEndian(static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

// The RIFF size counts "WAVE" and the chunks, but not the eight bytes of "RIFF" and the size
// itself.
std::string Riff(const std::string& chunks) {
    return "RIFF" + LittleEndian(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" +
           chunks;
}

// Small Ogg Vorbis files made once with sox and oggenc (q2):
//   mono_sine_440.ogg         22050 Hz mono, 5512 samples of a 440 Hz sine at amplitude 0.5
//   stereo_sine_440_1000.ogg  44100 Hz stereo, 4410 samples: 440 Hz at 0.5 left, 1000 Hz at
//                             0.25 right
std::string ReadClipFixture(const std::string& name) {
    // The clips are found next to this source file, so the source tree must still be at its
    // build-time path when the test runs. A file that cannot be opened gives an empty string.
    const auto file = std::filesystem::path(__FILE__).parent_path() / "clips" / name;
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The Ogg page checksum, to rebuild a page after a test has changed its bytes on purpose.
std::uint32_t OggCrc(const std::string& page) {
    // Ogg's variant of CRC-32 starts from zero, takes the highest bit first and does not invert
    // the result, so a common zlib-style CRC-32 would not match.
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < page.size(); ++i) {
        // Bytes 22 to 25 hold the checksum itself and count as zero, as they did when it was first
        // worked out.
        const auto byte = static_cast<std::uint8_t>(i >= 22 && i < 26 ? 0 : page[i]);
        crc ^= static_cast<std::uint32_t>(byte) << 24;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x80000000u) != 0 ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        }
    }
    return crc;
}

// Both `at` and `body` are offsets from the start of the file, and `size` covers the whole page,
// header included. The values stay valid only while edits keep the file's length.
struct OggPage {
    std::size_t at = 0;
    std::size_t size = 0;
    std::size_t body = 0;  // where the page's data begins
};

// Expects a well-formed file made of whole pages. A page is a 27-byte header whose last byte gives
// the number of segments, then one length byte per segment, then the data. With two segments of
// 255 and 10 bytes, the data starts 29 bytes in and the page takes 29 + 265 = 294.
std::vector<OggPage> OggPages(const std::string& bytes) {
    std::vector<OggPage> pages;
    std::size_t at = 0;
    while (at + 27 <= bytes.size()) {
        const std::size_t segments = static_cast<std::uint8_t>(bytes[at + 26]);
        std::size_t size = 27 + segments;
        for (std::size_t i = 0; i < segments; ++i) {
            size += static_cast<std::uint8_t>(bytes[at + 27 + i]);
        }
        pages.push_back({at, size, at + 27 + segments});
        at += size;
    }
    return pages;
}

// Call this after the page's other bytes have been changed, since the checksum is taken over what
// is there now.
void ResealPage(std::string& bytes, const OggPage& page) {
    bytes.replace(page.at + 22, 4, LittleEndian(OggCrc(bytes.substr(page.at, page.size)), 4));
}

// Compares one channel with a sine that starts at phase zero on the first frame, so a shift in
// time counts as error just as a wrong level does. The clip must hold at least one frame. For
// scale, silence in place of a sine of amplitude 0.5 would give about 0.35.
double RmsError(const AudioClip& clip, int channels, int channel, double rate, double frequency,
                double amplitude) {
    double sum = 0.0;
    const std::size_t frames = clip.samples.size() / channels;
    for (std::size_t i = 0; i < frames; ++i) {
        const double expected = amplitude * std::sin(2.0 * kPi * frequency * i / rate);
        // Samples are interleaved: in stereo, frame 3 of the right channel is sample 3 * 2 + 1 =
        // 7.
        const double error = clip.At(i * channels + channel) - expected;
        sum += error * error;
    }
    return std::sqrt(sum / frames);
}

class AudioClipLoaderTest : public ::testing::Test {
protected:
    AudioClipLoaderTest() {
        log_.SetEcho(false);
        // Messages of every kind are kept, so an empty warnings_ means that nothing was logged at
        // all.
        log_.messageReceived.Add([this](const std::string& message, const std::string&, LogKind) {
            warnings_.push_back(message);
        });
    }

    void Write(const std::string& relative, const std::string& bytes) {
        const auto file = assets_.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so it is flushed and closed by the end of this statement,
        // before a load can read the file.
        std::ofstream(file, std::ios::binary) << bytes;
    }

    // Loads through a fresh cache, so a file written again is read again.
    std::shared_ptr<AudioClip> Load(const std::string& path) {
        Resources resources(assets_.path(), log_);
        return resources.Load<AudioClip>(path);
    }

    // Expects `bytes`, stored as `file`, to be refused with one warning naming the file.
    void ExpectRefused(const std::string& file, const std::string& bytes,
                       const std::string& problem) {
        SCOPED_TRACE(file);
        // Forgets the messages of earlier cases, so that the count below belongs to this file
        // alone.
        warnings_.clear();
        Write(file, bytes);
        // Resources are asked for without their extension, which the loader finds for itself.
        EXPECT_EQ(Load(std::filesystem::path(file).replace_extension().string()), nullptr);
        // Guards the index below. A failure leaves only this helper, so the caller's loop still
        // goes on to its next case.
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_THAT(warnings_[0], HasSubstr(file));
        EXPECT_THAT(warnings_[0], HasSubstr(problem));
    }

    TempFolder assets_;
    Log log_;
    std::vector<std::string> warnings_;
};

TEST_F(AudioClipLoaderTest, DecodesSixteenBitPcmAndTakesTheLengthFromTheSampleCount) {
    // Stereo at 8 kHz: four frames. An odd-sized chunk before the format chunk checks that the
    // padding byte is skipped.
    const WaveShape stereo{1, 2, 8000, 16, 4};
    Write("Audio/neigh.wav",
          Riff(Chunk("LIST", "odd") + FormatChunk(stereo) +
               Chunk("data", Samples({0, 16384, -32768, 32767, -16384, 0, 1, -1}))));
    const auto clip = Load("Audio/neigh");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "neigh");
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, 8000);
    // Eight samples over two channels are four frames, half a millisecond at 8000 Hz.
    EXPECT_FLOAT_EQ(clip->length, 4.0f / 8000.0f);
    EXPECT_THAT(clip->samples, ElementsAre(0, 16384, -32768, 32767, -16384, 0, 1, -1));
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(AudioClipLoaderTest, RefusesWaveFilesItCannotPlay) {
    const WaveShape mono;
    const std::string someData = Chunk("data", Samples({1, 2}));
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;
    };
    // Apart from the fault under test the shapes stay consistent, so that the expected message is
    // the one that appears: six channels come with a block of 6 * 2 = 12 bytes. "cut short"
    // declares 12 bytes of data but has 4, and "format cut" keeps 30 of 36 bytes, ending inside
    // the format chunk. The 0xFFFFFFFF size would wrap if added to an offset in 32 bits, and the
    // 0x80000000 rate would turn negative in a signed int.
    const Case cases[] = {
        {"not a wave file", "OggS and something else", "not a RIFF/WAVE file"},
        {"empty", "", "not a RIFF/WAVE file"},
        {"8-bit samples", Riff(FormatChunk({1, 1, 8000, 8, 1}) + someData), "only 16-bit PCM"},
        {"compressed", Riff(FormatChunk({2, 1, 8000, 16, 2}) + someData), "only 16-bit PCM"},
        {"block size off", Riff(FormatChunk({1, 2, 8000, 16, 2}) + someData), "inconsistent"},
        {"no channels", Riff(FormatChunk({1, 0, 8000, 16, 0}) + someData), "0 channels"},
        {"six channels", Riff(FormatChunk({1, 6, 8000, 16, 12}) + someData), "6 channels"},
        {"rate too low", Riff(FormatChunk({1, 1, 7999, 16, 2}) + someData), "7999 Hz"},
        {"rate too high", Riff(FormatChunk({1, 1, 192001, 16, 2}) + someData), "192001 Hz"},
        {"rate past int", Riff(FormatChunk({1, 1, 0x80000000u, 16, 2}) + someData),
         "2147483648 Hz"},
        {"no rate", Riff(FormatChunk({1, 1, 0, 16, 2}) + someData), "0 Hz"},
        {"no format", Riff(someData), "no format chunk"},
        {"no data", Riff(FormatChunk(mono)), "no data chunk"},
        {"empty data", Riff(FormatChunk(mono) + Chunk("data", "")), "no samples"},
        {"cut short", Riff(FormatChunk(mono) + "data" + LittleEndian(12, 4) + Samples({1, 2})),
         "cut short"},
        {"huge data", Riff(FormatChunk(mono) + "data" + LittleEndian(0xFFFFFFFFu, 4) + "ab"),
         "cut short"},
        {"format cut", Riff(FormatChunk(mono)).substr(0, 30), "cut short"},
    };
    for (const Case& c : cases) {
        ExpectRefused(std::string(c.what) + ".wav", c.bytes, c.problem);
    }
}

TEST_F(AudioClipLoaderTest, DecodesOggVorbisToItsExactLengthAndWaveform) {
    Write("Audio/Effects/tone.ogg", ReadClipFixture("mono_sine_440.ogg"));
    const auto mono = Load("Audio/Effects/tone");
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->name, "tone");
    EXPECT_EQ(mono->sampleRate, 22050);
    EXPECT_EQ(mono->channels, 1);
    // Vorbis decodes in blocks, so an exact count shows that the surplus after the stream's end
    // was trimmed.
    EXPECT_EQ(mono->samples.size(), 5512u);
    EXPECT_FLOAT_EQ(mono->length, 5512.0f / 22050.0f);
    EXPECT_LT(RmsError(*mono, 1, 0, 22050.0, 440.0, 0.5), 0.01);

    Write("both.ogg", ReadClipFixture("stereo_sine_440_1000.ogg"));
    const auto stereo = Load("both");
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->sampleRate, 44100);
    EXPECT_EQ(stereo->channels, 2);
    EXPECT_EQ(stereo->samples.size(), 2u * 4410u);
    // Each side has its own frequency and level, so swapped or mixed channels would fail these two
    // checks.
    EXPECT_LT(RmsError(*stereo, 2, 0, 44100.0, 440.0, 0.5), 0.01);
    EXPECT_LT(RmsError(*stereo, 2, 1, 44100.0, 1000.0, 0.25), 0.01);
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(AudioClipLoaderTest, AnOggFileWinsOverAWaveFileOfTheSameName) {
    // One sample here against 5512 in the Ogg file: the count tells which file was loaded.
    Write("both.wav", Riff(FormatChunk(WaveShape{}) + Chunk("data", Samples({5}))));
    Write("both.ogg", ReadClipFixture("mono_sine_440.ogg"));
    const auto clip = Load("both");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples.size(), 5512u);
}

TEST_F(AudioClipLoaderTest, RefusesOggFilesThatAreCutShortDamagedOrOutOfBounds) {
    const std::string good = ReadClipFixture("mono_sine_440.ogg");
    const std::vector<OggPage> pages = OggPages(good);
    // The code below indexes pages[2], so the test must stop here if the fixture has another
    // layout.
    ASSERT_EQ(pages.size(), 3u);  // identification, set-up, and the audio with the last page

    std::string flipped = good;
    // Flips one bit of the audio and leaves the checksum alone, so the page no longer matches it.
    // The message counts pages from 1, hence "page 3" for pages[2].
    flipped[pages[2].body + 100] = static_cast<char>(flipped[pages[2].body + 100] ^ 0x10);

    // The rate of the identification header, with the page sealed again so that only the
    // rate is wrong.
    const auto withRate = [&](std::uint32_t rate) {
        std::string bytes = good;
        // In the Vorbis identification header the rate follows the packet type (1 byte), "vorbis"
        // (6), the version (4) and the channel count (1), which puts it at offset 12.
        bytes.replace(pages[0].body + 12, 4, LittleEndian(rate, 4));
        ResealPage(bytes, pages[0]);
        return bytes;
    };

    struct Case {
        const char* file;
        std::string bytes;
        const char* problem;
    };
    // The cuts fall in different places: 20 bytes is less than a page header, "mid page" ends
    // inside the audio page, and "no last page" ends exactly between two pages, so that every page
    // left is whole and only the end of the stream is missing.
    const Case cases[] = {
        {"empty.ogg", "", "not an Ogg file"},
        {"wave.ogg", Riff(FormatChunk(WaveShape{}) + Chunk("data", Samples({5}))),
         "not an Ogg file"},
        {"header cut.ogg", good.substr(0, 20), "cut short"},
        {"mid page.ogg", good.substr(0, pages[2].at + pages[2].size / 2), "cut short"},
        {"no last page.ogg", good.substr(0, pages[2].at), "no last page"},
        {"flipped.ogg", flipped, "page 3 is damaged"},
        {"appended.ogg", good + "OggS", "cut short"},
        {"two streams.ogg", good + good, "more follows"},
        {"rate too low.ogg", withRate(4000), "4000 Hz"},
        {"rate past int.ogg", withRate(0x80000000u), "2147483648 Hz"},
    };
    for (const Case& c : cases) {
        ExpectRefused(c.file, c.bytes, c.problem);
    }
}

// Every prefix of a good file, and files whose pages are damaged and sealed again (so the
// Vorbis decoder itself meets the damage), decode or are refused; none crashes (the sanitizer
// build checks for bad reads too).
TEST_F(AudioClipLoaderTest, NoCutOrDamagedFileCrashesTheDecoders) {
    const std::string ogg = ReadClipFixture("mono_sine_440.ogg");
    std::vector<std::int16_t> ramp;
    // The ramp ends at 199 * 100 = 19900, which fits in 16 bits.
    for (int i = 0; i < 200; ++i) {
        ramp.push_back(static_cast<std::int16_t>(i * 100));
    }
    const std::string wave = Riff(FormatChunk(WaveShape{}) + Chunk("data", Samples(ramp)));
    std::string problem;
    // Stops one byte before the full length, because the whole file is valid and would decode.
    for (std::size_t length = 0; length < ogg.size(); ++length) {
        AudioClip clip;
        EXPECT_FALSE(DecodeOgg(std::string_view(ogg).substr(0, length), clip, problem)) << length;
    }
    for (std::size_t length = 0; length < wave.size(); ++length) {
        AudioClip clip;
        EXPECT_FALSE(DecodeWave(std::string_view(wave).substr(0, length), clip, problem)) << length;
    }

    const std::vector<OggPage> pages = OggPages(ogg);
    // The fixed seed repeats the same damage on every run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 random(1234);
    // Shows that some damaged files do get through; at zero, the sample count check in the loop
    // would never have run.
    int decoded = 0;
    for (int attempt = 0; attempt < 300; ++attempt) {
        std::string bytes = ogg;
        const OggPage& page = pages[attempt % pages.size()];
        // Both ends are inclusive, hence the - 1. Only the page's data is hit: its header and
        // segment table stay intact, so the offsets in `page` still hold for ResealPage.
        std::uniform_int_distribution<std::size_t> where(page.body, page.at + page.size - 1);
        // Overwrites one to four bytes, depending on the attempt. A random value may equal the old
        // one, so an attempt can leave the file unchanged.
        for (int flip = 0; flip < 1 + attempt % 4; ++flip) {
            bytes[where(random)] = static_cast<char>(random() & 0xFF);
        }
        ResealPage(bytes, page);
        AudioClip clip;
        if (DecodeOgg(bytes, clip, problem)) {
            ++decoded;
            // The page headers keep their end position, so even a wrong sound must have the full
            // length.
            EXPECT_EQ(clip.samples.size(), 5512u);
        }
    }
    // Most damage to the audio page still decodes (to a wrong sound); damage to the headers
    // does not.
    EXPECT_GT(decoded, 0);
}

}  // namespace
}  // namespace engine
