/*
 * Checks that the decoder turns down damaged or oversized PNG data with a telling message. The
 * test takes a real reference picture, decodes it once to show that it is sound, then alters
 * copies of its bytes. ChunkAt finds the place to alter and PutBigEndian writes the new number
 * there.
 */
#include "engine/render/gles/PictureDecoder.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::HasSubstr;

// Takes whichever .png the directory lists first, as the test needs a valid file but no particular
// one. Without any, the result is empty and the caller's assertion stops the test.
std::vector<std::uint8_t> ReferencePng() {
    for (const auto& entry : std::filesystem::directory_iterator(HOOFSTRIDE_GLES_REFERENCES)) {
        if (entry.path().extension() == ".png") {
            std::ifstream in(entry.path(), std::ios::binary);
            return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
    }
    return {};
}

// PNG stores its numbers with the highest byte first: 10000 becomes 00 00 27 10. The caller must
// make sure that four bytes exist at the position.
void PutBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
}

// Where the chunk of the given type starts (its length field).
std::size_t ChunkAt(const std::vector<std::uint8_t>& bytes, const char* type) {
    // The chunks begin after the 8-byte signature, and the bound keeps the length and type fields
    // readable.
    for (std::size_t at = 8; at + 8 <= bytes.size();) {
        if (std::memcmp(bytes.data() + at + 4, type, 4) == 0) {
            return at;
        }
        // Besides its data a chunk has 12 bytes: length, type and checksum. IHDR holds 13 bytes,
        // so the chunk after it starts at 8 + 12 + 13 = 33.
        at += 12 + ((std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                    (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3]);
    }
    // No chunk can start at 0, where the signature is, so 0 means not found.
    return 0;
}

TEST(PictureDecoderTest, PicturesThatWouldTakeGigabytesAreRefusedBeforeDecoding) {
    const std::vector<std::uint8_t> good = ReferencePng();
    ASSERT_FALSE(good.empty());
    DecodedPicture picture;
    std::string error;
    ASSERT_TRUE(DecodePicture(good, picture, error)) << error;
    EXPECT_EQ(picture.rgba.size(), static_cast<std::size_t>(picture.width) * picture.height * 4);

    // A data chunk that claims 2 GB in a file of a few kilobytes.
    std::vector<std::uint8_t> claims = good;
    const std::size_t data = ChunkAt(claims, "IDAT");
    ASSERT_NE(data, 0u);
    PutBigEndian(claims, data, 0x7FFFFFFF);
    EXPECT_FALSE(DecodePicture(claims, picture, error));
    EXPECT_THAT(error, HasSubstr("claims 2147483647 bytes"));

    // A header that asks for 10000 x 10000 pixels.
    std::vector<std::uint8_t> huge = good;
    const std::size_t header = ChunkAt(huge, "IHDR");
    // The header's data starts 8 bytes into the chunk, with the width first and the height 4 bytes
    // later. The checksum is left as it was, so the message is checked to show that the size was
    // the reason for the refusal.
    PutBigEndian(huge, header + 8, 10000);
    PutBigEndian(huge, header + 12, 10000);
    EXPECT_FALSE(DecodePicture(huge, picture, error));
    EXPECT_THAT(error, HasSubstr("too large (10000 x 10000 pixels)"));

    // Cut short inside a chunk.
    const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(data) + 20);
    EXPECT_FALSE(DecodePicture(cut, picture, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
