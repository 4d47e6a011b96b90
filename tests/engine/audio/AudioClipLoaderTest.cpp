#include "engine/audio/AudioClipLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;
using ::testing::HasSubstr;

std::string LittleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    return out;
}

std::string Chunk(const std::string& id, const std::string& body) {
    std::string chunk = id + LittleEndian(static_cast<std::uint32_t>(body.size()), 4) + body;
    if (body.size() % 2 != 0) {
        chunk += '\0';
    }
    return chunk;
}

struct WaveShape {
    std::uint32_t format = 1;
    std::uint32_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint32_t bits = 16;
    std::uint32_t blockAlign = 2;
};

std::string FormatChunk(const WaveShape& shape) {
    return Chunk("fmt ", LittleEndian(shape.format, 2) + LittleEndian(shape.channels, 2) +
                             LittleEndian(shape.sampleRate, 4) +
                             LittleEndian(shape.sampleRate * shape.blockAlign, 4) +
                             LittleEndian(shape.blockAlign, 2) + LittleEndian(shape.bits, 2));
}

std::string Samples(const std::vector<std::int16_t>& values) {
    std::string out;
    for (const std::int16_t value : values) {
        out += LittleEndian(static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

std::string Riff(const std::string& chunks) {
    return "RIFF" + LittleEndian(static_cast<std::uint32_t>(4 + chunks.size()), 4) + "WAVE" +
           chunks;
}

class AudioClipLoaderTest : public ::testing::Test {
protected:
    AudioClipLoaderTest() {
        log_.SetEcho(false);
        log_.messageReceived.Add([this](const std::string& message, const std::string&, LogKind) {
            warnings_.push_back(message);
        });
    }

    void Write(const std::string& relative, const std::string& bytes) {
        const auto file = assets_.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    std::shared_ptr<AudioClip> Load(const std::string& path) {
        return resources_.Load<AudioClip>(path);
    }

    TempFolder assets_;
    Log log_;
    Resources resources_{assets_.path(), log_};
    std::vector<std::string> warnings_;
};

TEST_F(AudioClipLoaderTest, DecodesSixteenBitPcmAndTakesTheLengthFromTheSampleCount) {
    // Stereo at 4 Hz: four frames make one second. An odd-sized chunk before the format chunk
    // checks that the padding byte is skipped.
    const WaveShape stereo{1, 2, 4, 16, 4};
    Write("Audio/neigh.wav",
          Riff(Chunk("LIST", "odd") + FormatChunk(stereo) +
               Chunk("data", Samples({0, 16384, -32768, 32767, -16384, 0, 1, -1}))));
    const auto clip = Load("Audio/neigh");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "neigh");
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->sampleRate, 4);
    EXPECT_FLOAT_EQ(clip->length, 1.0f);
    EXPECT_THAT(clip->samples,
                ElementsAre(0.0f, 0.5f, -1.0f, FloatEq(32767.0f / 32768.0f), -0.5f, 0.0f,
                            FloatEq(1.0f / 32768.0f), FloatEq(-1.0f / 32768.0f)));
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(AudioClipLoaderTest, ACutShortRecordingKeepsTheWholeFramesItHasAndSaysSo) {
    // The data chunk claims six samples; only three are there, so one whole frame of two.
    const WaveShape stereo{1, 2, 2, 16, 4};
    const std::string data = "data" + LittleEndian(12, 4) + Samples({100, 200, 300});
    Write("cut.wav", Riff(FormatChunk(stereo) + data));
    const auto clip = Load("cut");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples.size(), 2u);
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_THAT(warnings_[0], HasSubstr("cut short"));
}

TEST_F(AudioClipLoaderTest, RefusesWaveFilesItCannotPlay) {
    const WaveShape mono;
    const std::string someData = Chunk("data", Samples({1, 2}));
    struct Case {
        const char* what;
        std::string bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"not a wave file", "OggS and something else", "not a RIFF/WAVE file"},
        {"8-bit samples", Riff(FormatChunk({1, 1, 8000, 8, 1}) + someData), "only 16-bit PCM"},
        {"compressed", Riff(FormatChunk({2, 1, 8000, 16, 2}) + someData), "only 16-bit PCM"},
        {"block size off", Riff(FormatChunk({1, 2, 8000, 16, 2}) + someData), "inconsistent"},
        {"no channels", Riff(FormatChunk({1, 0, 8000, 16, 0}) + someData), "inconsistent"},
        {"no format", Riff(someData), "no format chunk"},
        {"no data", Riff(FormatChunk(mono)), "no data chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        warnings_.clear();
        Write(std::string(c.what) + ".wav", c.bytes);
        EXPECT_EQ(Load(c.what), nullptr);
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_THAT(warnings_[0], HasSubstr(c.problem));
    }
}

TEST_F(AudioClipLoaderTest, ADeclaredClipHasItsLengthAndNoSamples) {
    Write("Audio/Music/normal.clip.json", R"({"length": 2.5})");
    const auto clip = Load("Audio/Music/normal");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "normal");
    EXPECT_FLOAT_EQ(clip->length, 2.5f);
    EXPECT_TRUE(clip->samples.empty());
}

TEST_F(AudioClipLoaderTest, ARecordingWinsOverADeclaration) {
    Write("both.clip.json", R"({"length": 9})");
    Write("both.wav", Riff(FormatChunk({1, 1, 2, 16, 2}) + Chunk("data", Samples({5}))));
    const auto clip = Load("both");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 0.5f);
}

TEST_F(AudioClipLoaderTest, RefusesDeclarationsWithoutAUsableLength) {
    const std::pair<const char*, const char*> cases[] = {
        {"broken", "{\"length\": "},       {"list", "[2.5]"},
        {"missing", "{\"seconds\": 2.5}"}, {"text", "{\"length\": \"2.5\"}"},
        {"negative", "{\"length\": -1}"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        warnings_.clear();
        Write(std::string(name) + ".clip.json", text);
        EXPECT_EQ(Load(name), nullptr);
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_THAT(warnings_[0], HasSubstr(name));
    }
}

}  // namespace
}  // namespace engine
