/*
 * Turns script text into commands in one pass: the stream form of Parse takes a line at a time,
 * SplitLine cuts it into words, and ReadQuoted takes over inside double quotes, moving the same
 * index `i` forward. The reason for a bad quote travels up through a string and gets its line
 * number in Parse. Commands read before a bad line are still returned, so a caller must look at
 * the error and not judge by the list.
 */
#include "app/script/ScriptParser.h"

#include <sstream>

namespace sim {

namespace {

// Carriage return counts as a blank, so a line ending in CR LF leaves no stray character on its
// last word.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A word that starts with # begins a comment, except #K (# and digits only), which picks one of
// several matches.
bool StartsComment(std::string_view line, std::size_t i) {
    // `#2` is a word, while `#2x` and a lone `#` start a comment. SplitLine asks only at the start
    // of a word, so `a#b` stays one word.
    std::size_t end = i + 1;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') {
        ++end;
    }
    const bool digits = end > i + 1;
    const bool wordEnds = end == line.size() || IsBlank(line[end]);
    return !(digits && wordEnds);
}

// Reads a quoted word starting after its opening quote; `i` ends past the closing quote.
bool ReadQuoted(std::string_view line, std::size_t& i, std::string& word, std::string& reason) {
    while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
            return true;
        }
        if (c != '\\') {
            word += c;
            continue;
        }
        // A backslash at the very end has nothing to escape; leaving the loop reports it as an
        // unclosed quote.
        if (i == line.size()) {
            break;
        }
        const char escaped = line[i++];
        switch (escaped) {
            case 'n':
                word += '\n';
                break;
            case '"':
            case '\\':
                word += escaped;
                break;
            default:
                reason = std::string("unknown escape \\") + escaped + " in a quoted word";
                return false;
        }
    }
    reason = "a quoted word is not closed";
    return false;
}

}  // namespace

std::optional<std::vector<std::string>> ScriptParser::SplitLine(std::string_view line,
                                                                std::string& reason) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#' && StartsComment(line, i)) {
            break;
        }
        std::string word;
        // A word may mix plain and quoted parts ("a"b is the word ab), as a shell reads it.
        while (i < line.size() && !IsBlank(line[i])) {
            if (line[i] == '"') {
                ++i;
                if (!ReadQuoted(line, i, word, reason)) {
                    return std::nullopt;
                }
            } else {
                word += line[i++];
            }
        }
        // Pushed even when empty: `""` is a word of no characters, which lets a script pass an
        // empty argument.
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<ScriptCommand> ScriptParser::Parse(std::istream& in,
                                               std::optional<ScriptError>& error) {
    std::vector<ScriptCommand> commands;
    std::string text;
    int lineNumber = 0;
    std::size_t read = 0;
    error.reset();
    while (std::getline(in, text)) {
        ++lineNumber;
        // The 1 stands for the line break that getline removed, so blank lines count towards the
        // limit too.
        read += text.size() + 1;
        if (read > kMostScriptBytes) {
            // A script is a person's few hundred lines; megabytes are a mistake or an attack.
            error = ScriptError{lineNumber, "the script is longer than " +
                                                std::to_string(kMostScriptBytes / 1024) +
                                                " KB; nothing of it runs"};
            return {};
        }
        std::string reason;
        auto words = SplitLine(text, reason);
        if (!words) {
            error = ScriptError{lineNumber, reason};
            return commands;
        }
        if (words->empty()) {
            continue;
        }
        ScriptCommand command;
        command.line = lineNumber;
        command.name = std::move(words->front());
        // The test for an empty line guarantees a first word, so begin() + 1 is at most end(), and
        // a bare command name gets empty args.
        command.args.assign(std::make_move_iterator(words->begin() + 1),
                            std::make_move_iterator(words->end()));
        commands.push_back(std::move(command));
    }
    return commands;
}

std::vector<ScriptCommand> ScriptParser::Parse(std::string_view text,
                                               std::optional<ScriptError>& error) {
    std::istringstream in{std::string(text)};
    return Parse(in, error);
}

}  // namespace sim
