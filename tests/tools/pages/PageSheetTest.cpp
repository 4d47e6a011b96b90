/*
 * Feeds small JSON page descriptions to PageSheet::Read and colour strings to ReadThemeColour,
 * then checks both what was read and what was refused. The mark tests go through Sheet(), which
 * puts their marks on the second page of an otherwise valid description, so a reported problem can
 * only come from those marks. Refusals are judged by the lines added to `problems`, as Read
 * returns a sheet even when it finds faults.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/pages/PageSheet.h"

namespace Trickfield {
namespace {

std::string Sheet(const std::string& marks) {
    return R"({"pageSize": [540, 960], "pages": [
        {"file": "Page1", "shot": "home.png", "marks": [{"gesture": "tap", "at": [10, 10]}]},
        {"file": "Page2", "shot": "play.png", "marks": [)" +
           marks + "]}]}";
}

TEST(PageSheetTest, ReadsEveryKindOfMarkWithItsSettings) {
    std::vector<std::string> problems;
    const PageSheet sheet =
        PageSheet::Read(Sheet(R"({"gesture": "swipe", "at": [100, 600], "to": [400, 600]},
                {"gesture": "circle", "at": [270, 500], "radius": 120, "from": -30,
                 "clockwise": false},
                {"gesture": "tilt", "at": [400, 250], "side": "left"},
                {"gesture": "shake", "at": [270, 300]})"),
                        problems);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(sheet.width, 540);
    EXPECT_EQ(sheet.height, 960);
    // The description gives no "colours" and no "frameWidth", so this and the next check pin the
    // defaults.
    EXPECT_EQ(sheet.fill, "gold");
    EXPECT_FLOAT_EQ(sheet.frameWidth, 0.0f);
    ASSERT_EQ(sheet.pages.size(), 2u);
    EXPECT_EQ(sheet.pages[0].file, "Page1");
    const std::vector<GestureMark>& marks = sheet.pages[1].marks;
    // Stops the test here on a wrong count, as the lines below index into the vector.
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[0].kind, GestureMark::Kind::Swipe);
    EXPECT_EQ(marks[0].to, glm::vec2(400.0f, 600.0f));
    EXPECT_EQ(marks[1].kind, GestureMark::Kind::Circle);
    EXPECT_FLOAT_EQ(marks[1].radius, 120.0f);
    EXPECT_FLOAT_EQ(marks[1].from, -30.0f);
    EXPECT_FALSE(marks[1].clockwise);
    EXPECT_EQ(marks[2].side, -1);
    EXPECT_EQ(marks[3].kind, GestureMark::Kind::Shake);
}

// A mark that cannot be drawn as described is named with its page, so a typo in the
// description does not quietly leave a page without its gesture.
TEST(PageSheetTest, NamesThePageOfAMarkItCannotDraw) {
    // Each mark breaks one rule and passes the checks before it: x = 600 lies beyond the page
    // width of 540, and the swipe from x = 10 to 50 covers 40 pixels where 80 are needed.
    // `problem` is only a fragment of the expected line.
    const struct {
        const char* mark;
        const char* problem;
    } cases[] = {
        {R"({"gesture": "pinch", "at": [10, 10]})", "an unknown gesture \"pinch\""},
        {R"({"at": [10, 10]})", "a mark without a \"gesture\""},
        {R"({"gesture": "tap", "at": [600, 10]})", "a tap without a point \"at\" on the page"},
        {R"({"gesture": "swipe", "at": [10, 10]})", "a swipe without a point \"to\""},
        {R"({"gesture": "swipe", "at": [10, 10], "to": [50, 10]})", "too short"},
        {R"({"gesture": "circle", "at": [200, 200], "radius": 10})", "radius under 40"},
        {R"({"gesture": "tilt", "at": [200, 200], "side": "up"})", "without a \"side\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        std::vector<std::string> problems;
        const PageSheet sheet = PageSheet::Read(Sheet(c.mark), problems);
        // Exactly one line, because reading a mark ends at its first fault.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("page 2 (Page2)"), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
        // The faulty mark is dropped but its page stays, so pages[1] still exists.
        EXPECT_TRUE(sheet.pages[1].marks.empty());
    }
}

TEST(PageSheetTest, RefusesADescriptionWithoutSizeOrPages) {
    for (const char* text :
         {"[]", "not json", R"({"pages": []})", R"({"pageSize": [540, 0], "pages": []})",
          R"({"pageSize": [540, 960], "pages": []})",
          R"({"pageSize": [540, 960], "pages": [{"file": "P", "shot": "s"}]})",
          R"({"pageSize": [540, 960], "frameWidth": -2, "pages": [)"
          R"({"file": "P", "shot": "s", "marks": [{"gesture": "tap", "at": [5, 5]}]}]})",
          // Values of the wrong kind.
          R"({"pageSize": [540, 960], "colours": {"fill": ["gold"]}, "pages": []})",
          R"({"pageSize": [540, 960], "frameWidth": "wide", "pages": []})",
          R"({"pageSize": [540, 960], "pages": [{"file": "P", "shot": "s", "marks": [)"
          R"({"gesture": 3, "at": [5, 5]}]}]})"}) {
        SCOPED_TRACE(text);
        std::vector<std::string> problems;
        // Some of these texts make the JSON library throw inside Read, such as the array given for
        // "fill"; Read has to turn that into a problem line.
        EXPECT_NO_THROW(PageSheet::Read(text, problems));
        EXPECT_FALSE(problems.empty());
    }
}

TEST(PageSheetTest, ReadsThemeColoursWithAndWithoutAlpha) {
    PageColour colour;
    ASSERT_TRUE(ReadThemeColour("#FFC53D", colour));
    EXPECT_FLOAT_EQ(colour.r, 1.0f);
    // C5 in hex is 12 * 16 + 5 = 197.
    EXPECT_FLOAT_EQ(colour.g, 197.0f / 255.0f);
    EXPECT_FLOAT_EQ(colour.a, 1.0f);
    ASSERT_TRUE(ReadThemeColour("#00000040", colour));
    EXPECT_FLOAT_EQ(colour.a, 64.0f / 255.0f);
    // In turn: empty, no leading '#', five digits instead of six, and G, which is not a hex digit.
    for (const char* bad : {"", "FFC53D", "#FFC53", "#GGC53D"}) {
        EXPECT_FALSE(ReadThemeColour(bad, colour)) << bad;
    }
}

}  // namespace
}  // namespace Trickfield
