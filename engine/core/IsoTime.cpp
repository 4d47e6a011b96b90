/*
 * Converts between clock time points and ISO 8601 text, doing the calendar arithmetic with chrono
 * in both directions. Formatting splits the time into whole seconds and a fraction, shifts the
 * seconds by the local offset, then appends the fraction and that same offset. Parsing consumes
 * the text once from left to right through a Reader, then checks the fields, subtracts the offset
 * and confirms the range before it builds the time point. Formatting depends on the platform's
 * time zone; parsing does not, since the text carries its own offset.
 */
#include "engine/core/IsoTime.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

// The page's own calendar knows the local offset of any moment, 2038 and beyond included.
EM_JS(int, hs_local_offset_minutes, (double milliseconds),
      { return -new Date(milliseconds).getTimezoneOffset(); });
#endif

namespace engine {

namespace {

// How far local time is ahead of UTC at that moment, in seconds.
long LocalOffsetSeconds(std::chrono::sys_seconds when) {
#ifdef __EMSCRIPTEN__
    return 60L *
           hs_local_offset_minutes(static_cast<double>(when.time_since_epoch().count()) * 1000.0);
#else
    const std::time_t seconds = static_cast<std::time_t>(when.time_since_epoch().count());
    std::tm parts{};
    if (localtime_r(&seconds, &parts) == nullptr) {
        return 0;
    }
    return parts.tm_gmtoff;
#endif
}

using std::chrono::system_clock;

// Padding to nine digits keeps the leading zeros that give the fraction its scale: 50000000
// becomes ".050000000" and is trimmed to ".05". Zero has to return early, as the trimming loop
// relies on meeting a non-zero digit before the point.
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

// The sign is taken apart from the magnitude so that offsets under an hour keep it: -1800 gives
// "-00:30", although its hour part is 0.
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

    // The position never passes the end, so the unsigned subtraction cannot wrap. It moves only
    // when every digit was accepted; a failed read leaves it where it was.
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
        // Missing digits count as trailing zeros: ".05" arrives here as value 5 with count 2, and
        // seven multiplications make it 50000000.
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
    // Rounding down rather than towards zero keeps the fraction non-negative before 1970: half a
    // second before the epoch becomes second -1 plus 500000000 ns, written in UTC as 23:59:59.5.
    const auto whole = floor<seconds>(time);
    const long long fraction = duration_cast<nanoseconds>(time - whole).count();
    long offset = LocalOffsetSeconds(whole);
    // For example, an offset of 1172 s leaves 32 after whole minutes, so both the fields and the
    // suffix use +00:00 and still agree.
    if (offset % 60 != 0) {
        offset = 0;  // an offset in seconds cannot be written: the time is given in UTC
    }
    // The calendar is worked out here rather than by the C library, whose time may be 32 bits
    // wide (it would wrap in January 2038).
    const sys_seconds local =
        sys_seconds{duration_cast<seconds>(whole.time_since_epoch())} + seconds{offset};
    const sys_days day = floor<days>(local);
    const year_month_day date{day};
    const long long inDay = (local - day).count();

    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(inDay / 3600),
                  int(inDay / 60 % 60), int(inDay % 60));
    return buffer + FormatFraction(fraction) + FormatOffset(offset);
}

std::optional<system_clock::time_point> ParseIsoTime(std::string_view text) {
    using namespace std::chrono;
    Reader reader(text);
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
    // The reads above run to the end even after one fails, which is harmless because a failure at
    // any of them rejects the whole text here. No field may be dereferenced before this check.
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
    // Digits limits only the width, so values such as month 13 or 30 February get this far. Second
    // 60 is refused too, so leap seconds cannot be read.
    if (!date.ok() || *h > 23 || *mi > 59 || *s > 59) {
        return std::nullopt;
    }
    // The offset is east of UTC and so is subtracted: 05:40:00+01:00 becomes 04:40:00 UTC.
    const sys_seconds utc =
        sys_days{date} + hours{*h} + minutes{*mi} + seconds{*s} - seconds{*offset};

    // The clock counts in a fine unit and so spans only a few centuries around 1970.
    const auto earliest = ceil<seconds>(system_clock::time_point::min());
    // The last whole second is given up because a fraction of up to 0.999999999 s is still to be
    // added and could pass the clock's maximum. The comparison is made in seconds, before the
    // conversion to the finer unit could overflow.
    const auto latest = floor<seconds>(system_clock::time_point::max()) - seconds{1};
    if (utc < earliest || utc > latest) {
        return std::nullopt;
    }
    return time_point_cast<system_clock::duration>(utc) +
           duration_cast<system_clock::duration>(nanoseconds{*fraction});
}

}  // namespace engine
