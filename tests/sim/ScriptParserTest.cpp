/*
 * Feeds script text to the parser at two levels. SplitLine turns one line into words, or returns
 * nothing and fills in a reason. Parse runs over a whole script and yields commands that carry
 * their line number, or an error that names the line.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/sim/core/ScriptParser.h"

namespace {

using sim::ScriptParser;

struct SplitCase {
    const char* line;
    std::vector<std::string> words;
};

TEST(ScriptParserTest, SplitsWordsQuotesEscapesAndComments) {
    // A `#` opens a comment at the start of a word unless digits alone follow it: `#2` stays a
    // word, `#2s` does not, and `Row#1` is untouched. Quotes may sit inside a word, `""` is a word
    // of its own, and a line without words gives an empty list rather than a failure.
    const SplitCase cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"# only a comment", {}},
        {"tap", {"tap"}},
        {"  wait   1.5  ", {"wait", "1.5"}},
        {"click PerformBtn #2", {"click", "PerformBtn", "#2"}},
        {"wait 2 # two seconds", {"wait", "2"}},
        {"wait 2 #2s is a comment", {"wait", "2"}},
        {"click Row#1 #12", {"click", "Row#1", "#12"}},
        {"expect-text \"Swipe up to start\"", {"expect-text", "Swipe up to start"}},
        {"expect-text \"a # is kept\"", {"expect-text", "a # is kept"}},
        {"expect-text \"two\\nlines\"", {"expect-text", "two\nlines"}},
        {"expect-text \"say \\\"hi\\\" \\\\o/\"", {"expect-text", "say \"hi\" \\o/"}},
        {"expect-text \"\"", {"expect-text", ""}},
        {"expect-log pre\"fix and\"post", {"expect-log", "prefix andpost"}},
        {"wait 1\r", {"wait", "1"}},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.line);
        std::string reason;
        const auto words = ScriptParser::SplitLine(c.line, reason);
        ASSERT_TRUE(words.has_value()) << reason;
        EXPECT_EQ(*words, c.words);
    }
}

TEST(ScriptParserTest, RefusesUnclosedQuotesAndUnknownEscapes) {
    // The second line ends in one backslash with nothing to escape. The third holds a backslash
    // and a `t`, which is not among the accepted escapes.
    const char* lines[] = {"expect-text \"open", "expect-text \"ends in a backslash\\",
                           "expect-text \"tab\\there\""};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        std::string reason;
        EXPECT_FALSE(ScriptParser::SplitLine(line, reason).has_value());
        EXPECT_FALSE(reason.empty());
    }
}

TEST(ScriptParserTest, NumbersCommandsByTheirScriptLine) {
    std::optional<sim::ScriptError> error;
    const auto commands = ScriptParser::Parse(
        "# journey\n\nclick PracticeBtn\n  wait 1 # settle\nexpect-text \"A B\"\n", error);
    ASSERT_FALSE(error.has_value());
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[0].name, "click");
    EXPECT_EQ(commands[0].args, std::vector<std::string>{"PracticeBtn"});
    EXPECT_EQ(commands[1].line, 4);
    EXPECT_EQ(commands[2].line, 5);
    EXPECT_EQ(commands[2].args, std::vector<std::string>{"A B"});
}

TEST(ScriptParserTest, ReportsTheLineThatCannotBeRead) {
    std::optional<sim::ScriptError> error;
    ScriptParser::Parse("tap\nwait 1\nexpect-text \"unclosed\ntap\n", error);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->line, 3);
    EXPECT_NE(error->reason.find("not closed"), std::string::npos);
}

}  // namespace

namespace sim {
namespace {

TEST(ScriptParserTest, RefusesAScriptOverAMegabyteWhole) {
    std::string script;
    const std::string line = "wait 1 # " + std::string(100, 'x') + "\n";
    // At 110 bytes a line, this stops just past the limit.
    while (script.size() <= ScriptParser::kMostScriptBytes) {
        script += line;
    }
    std::optional<ScriptError> error;
    EXPECT_TRUE(ScriptParser::Parse(script, error).empty());
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->reason.find("longer than"), std::string::npos);

    script.resize(ScriptParser::kMostScriptBytes / 2);
    // Drops the line that the cut may have split.
    script.resize(script.rfind('\n') + 1);
    EXPECT_FALSE(ScriptParser::Parse(script, error).empty());
    // The same `error` was set above, so Parse has to clear it.
    EXPECT_FALSE(error.has_value());
}

}  // namespace
}  // namespace sim
