/*
 * Converts between system clock time points and ISO 8601 text that carries a UTC offset. Writing
 * splits the time into a whole second and a fraction, has the C library break the second into
 * calendar fields, and joins the pieces. Parsing moves a cursor through the text field by field,
 * checks the ranges, and only then computes a UTC time. Malformed input comes back as an empty
 * optional.
 */
#include "engine/core/IsoTime.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace engine {

namespace {

using std::chrono::system_clock;

// Expects 0 to 999999999. The number is padded to nine digits and stripped of trailing zeros, so
// 120000000 becomes ".120000000" and then ".12". Zero leaves early because stripping it would
// leave a lone ".".
std::string FormatFraction(long long nanoseconds) {
    if (nanoseconds == 0) {
        return {};
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, ".%09lld", nanoseconds);
    std::string text(buffer);
    while (text.back() == '0') {
        text.pop_back();
    }
    return text;
}

// The sign is taken before dividing, because -1800 / 3600 is 0 and would lose it; this way -1800
// gives "-00:30". Any odd seconds are dropped, so the caller passes whole minutes.
std::string FormatOffset(long offsetSeconds) {
    const char sign = offsetSeconds < 0 ? '-' : '+';
    const long magnitude = std::labs(offsetSeconds);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%c%02ld:%02ld", sign, magnitude / 3600,
                  magnitude % 3600 / 60);
    return buffer;
}

// Reads the fixed-width fields of the text from left to right.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    // Reads exactly `count` digits or nothing: on failure the position stays where it was. The
    // subtraction cannot wrap, since pos_ never passes the end of the text.
    std::optional<int> Digits(std::size_t count) {
        if (text_.size() - pos_ < count) {
            return std::nullopt;
        }
        int value = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const char c = text_[pos_ + i];
            if (c < '0' || c > '9') {
                return std::nullopt;
            }
            value = value * 10 + (c - '0');
        }
        pos_ += count;
        return value;
    }

    bool Take(char expected) {
        if (pos_ < text_.size() && text_[pos_] == expected) {
            ++pos_;
            return true;
        }
        return false;
    }

    // Up to nine fraction digits after a '.', scaled to nanoseconds; nullopt if malformed.
    std::optional<long long> FractionNanoseconds() {
        if (!Take('.')) {
            // A missing fraction is valid and counts as zero; a '.' with no digit after it is
            // refused below.
            return 0;
        }
        long long value = 0;
        std::size_t count = 0;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            if (++count > 9) {
                return std::nullopt;
            }
            value = value * 10 + (text_[pos_++] - '0');
        }
        if (count == 0) {
            return std::nullopt;
        }
        // Scales by the places not written: ".25" has value 25 and count 2, so seven
        // multiplications give 250000000.
        for (; count < 9; ++count) {
            value *= 10;
        }
        return value;
    }

    // "Z" or a signed "HH:MM", in seconds east of UTC.
    std::optional<int> OffsetSeconds() {
        if (Take('Z')) {
            return 0;
        }
        int sign = 1;
        if (Take('-')) {
            sign = -1;
        } else if (!Take('+')) {
            return std::nullopt;
        }
        const auto hours = Digits(2);
        if (!hours || !Take(':')) {
            return std::nullopt;
        }
        const auto minutes = Digits(2);
        // Two digits can reach 99, so both are limited here. "+05:30" passes and gives 5 * 3600 +
        // 30 * 60 = 19800.
        if (!minutes || *hours > 23 || *minutes > 59) {
            return std::nullopt;
        }
        return sign * (*hours * 3600 + *minutes * 60);
    }

    bool AtEnd() const { return pos_ == text_.size(); }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::string FormatIsoLocalTime(system_clock::time_point time) {
    using namespace std::chrono;
    // Rounds down rather than towards zero, so the fraction is never negative before 1970: a
    // quarter second before the epoch is second -1 plus 750000000 ns.
    const auto whole = floor<seconds>(time);
    const long long fraction = duration_cast<nanoseconds>(time - whole).count();
    const std::time_t seconds = system_clock::to_time_t(whole);

    std::tm parts{};
    if (localtime_r(&seconds, &parts) == nullptr) {
        return {};
    }
    long offset = parts.tm_gmtoff;
    // "+HH:MM" has no room for seconds: an offset of 1172 s is 19 min 32 s and would lose the 32.
    // The fields are refilled in UTC together with the zero offset, so the two still agree.
    if (offset % 60 != 0) {
        if (gmtime_r(&seconds, &parts) == nullptr) {
            return {};
        }
        offset = 0;
    }

    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec);
    return buffer + FormatFraction(fraction) + FormatOffset(offset);
}

std::optional<system_clock::time_point> ParseIsoTime(std::string_view text) {
    using namespace std::chrono;
    Reader reader(text);
    // Every field is read before any is checked. That works because a failed read does not move
    // the cursor, and no value is used until the joint test below has passed.
    const auto y = reader.Digits(4);
    const bool dateSeparators = reader.Take('-');
    const auto mo = reader.Digits(2);
    const bool daySeparator = reader.Take('-');
    const auto d = reader.Digits(2);
    const bool timeSeparator = reader.Take('T');
    const auto h = reader.Digits(2);
    const bool minuteSeparator = reader.Take(':');
    const auto mi = reader.Digits(2);
    const bool secondSeparator = reader.Take(':');
    const auto s = reader.Digits(2);
    if (!y || !mo || !d || !h || !mi || !s || !dateSeparators || !daySeparator || !timeSeparator ||
        !minuteSeparator || !secondSeparator) {
        return std::nullopt;
    }
    const auto fraction = reader.FractionNanoseconds();
    const auto offset = reader.OffsetSeconds();
    if (!fraction || !offset || !reader.AtEnd()) {
        return std::nullopt;
    }

    const year_month_day date{year{*y}, month{static_cast<unsigned>(*mo)},
                              day{static_cast<unsigned>(*d)}};
    // ok() catches what the digit count cannot, such as month 13 or 30 February. Hour 24 and a
    // leap second written as 60 are refused too.
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) {
        return std::nullopt;
    }
    // The offset is east of UTC, so it is subtracted: 05:40 at +01:00 is 04:40 UTC.
    const sys_seconds utc =
        sys_days{date} + hours{*h} + minutes{*mi} + seconds{*s} - seconds{*offset};

    // The clock counts in a fine unit and so spans only a few centuries around 1970.
    const auto earliest = ceil<seconds>(system_clock::time_point::min());
    // One second is held back so that adding the fraction at the end cannot overflow. Comparing in
    // whole seconds first also keeps the conversion to the clock's finer unit in range.
    const auto latest = floor<seconds>(system_clock::time_point::max()) - seconds{1};
    if (utc < earliest || utc > latest) {
        return std::nullopt;
    }
    return time_point_cast<system_clock::duration>(utc) +
           duration_cast<system_clock::duration>(nanoseconds{*fraction});
}

}  // namespace engine
