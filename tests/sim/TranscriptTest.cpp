/*
 * Checks the two sides of Transcript: writing, where Add puts each event on one line under its
 * time in seconds, and searching, where Find looks from a cursor onward and Consume also moves
 * that cursor past the match. Without a stream the lines are still kept for searching.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "app/sim/core/Transcript.h"

namespace {

using sim::Transcript;

TEST(TranscriptTest, WritesEachEventOnOneStampedLine) {
    std::ostringstream out;
    Transcript transcript(&out);
    transcript.Add(0.0, "state MainMenu");
    // 1/60 is 0.01666..., so the stamp is rounded to 0.017, not cut to 0.016.
    transcript.Add(1.0 / 60.0, "text label \"two\nlines\"");
    transcript.Add(125.5, "screen HomeScreen shown");
    EXPECT_EQ(out.str(),
              "0.000 state MainMenu\n"
              "0.017 text label \"two\\nlines\"\n"
              "125.500 screen HomeScreen shown\n");
    EXPECT_EQ(Transcript::Quote("a \"b\"\n\\"), "\"a \\\"b\\\"\\n\\\\\"");
}

TEST(TranscriptTest, SearchesFromTheCursorAndConsumingMovesIt) {
    Transcript transcript;
    transcript.Add(0.0, "screen HomeScreen shown");
    transcript.Add(1.0, "popup GeneralPopUp shown title \"Hi\" text \"a\nb\"");
    transcript.Add(2.0, "screen HomeScreen hidden");

    EXPECT_EQ(transcript.Find("HomeScreen"), 0u);
    EXPECT_EQ(transcript.cursor(), 0u);
    EXPECT_EQ(transcript.Consume("HomeScreen"), 0u);
    EXPECT_EQ(transcript.Consume("HomeScreen"), 2u);
    // Indices count from the start, not from the cursor: the match at 2 leaves the cursor at 3.
    EXPECT_EQ(transcript.cursor(), 3u);
    EXPECT_FALSE(transcript.Consume("HomeScreen").has_value());
    EXPECT_EQ(transcript.cursor(), 3u);  // a miss leaves the cursor where it was

    Transcript multiline;
    multiline.Add(0.0, "text x \"a\nb\"");
    EXPECT_EQ(multiline.Find("a\nb"), 0u);  // a line break in the text matches its \n
}

}  // namespace
