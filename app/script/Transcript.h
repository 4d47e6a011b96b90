#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// What the simulator saw, one line per event, each stamped with the simulated time. Lines are
// written out as they come and kept, so scripts can look for them: the log cursor marks where
// the next search starts.
class Transcript {
public:
    struct Line {
        double time = 0.0;
        std::string text;
    };

    // Without a stream the lines are only kept.
    explicit Transcript(std::ostream* out = nullptr) : out_(out) {}

    // Adds a line; line breaks in the text are written as \n so every event stays on one line.
    void Add(double time, std::string_view text);

    const std::vector<Line>& lines() const { return lines_; }
    std::size_t cursor() const { return cursor_; }

    // The first line at or after the cursor whose text contains `text` (compared the way the
    // line is written, so a line break matches \n); the cursor moves past it.
    std::optional<std::size_t> Consume(std::string_view text);
    // The same search without moving the cursor.
    std::optional<std::size_t> Find(std::string_view text) const;

    // "12.350": seconds with three decimals.
    static std::string FormatTime(double time);
    // The text in double quotes, with line breaks, quotes and backslashes escaped.
    static std::string Quote(std::string_view text);
    // Line breaks as \n.
    static std::string OneLine(std::string_view text);

private:
    std::ostream* out_;
    std::vector<Line> lines_;
    std::size_t cursor_ = 0;
};

}  // namespace sim
