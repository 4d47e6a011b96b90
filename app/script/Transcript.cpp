/*
 * Keeps a growing list of time-stamped lines and searches it forward from a cursor. Stored lines
 * and searched texts both pass through OneLine, so they are compared in the same form. Consume
 * moves the cursor past its match, so successive calls find events in order.
 */
#include "app/script/Transcript.h"

#include <cstdio>

namespace sim {

void Transcript::Add(double time, std::string_view text) {
    Line line{time, OneLine(text)};
    if (out_ != nullptr) {
        *out_ << FormatTime(line.time) << ' ' << line.text << '\n';
        // Flushed line by line, so a run that dies still leaves what it logged.
        out_->flush();
    }
    lines_.push_back(std::move(line));
}

// An empty text matches the line at the cursor, if there is one.
std::optional<std::size_t> Transcript::Find(std::string_view text) const {
    const std::string wanted = OneLine(text);
    for (std::size_t i = cursor_; i < lines_.size(); ++i) {
        if (lines_[i].text.find(wanted) != std::string::npos) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> Transcript::Consume(std::string_view text) {
    const auto found = Find(text);
    if (found) {
        cursor_ = *found + 1;
    }
    return found;
}

std::string Transcript::FormatTime(double time) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", time);
    return buffer;
}

std::string Transcript::Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '\n':
                quoted += "\\n";
                break;
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            default:
                quoted += c;
        }
    }
    quoted += '"';
    return quoted;
}

std::string Transcript::OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (const char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            line += c;
        }
    }
    return line;
}

}  // namespace sim
