/*
 * Pins down the text form of a point in time from both sides: FormatIsoLocalTime() against
 * expected strings, ParseIsoTime() against expected instants, and the two chained into a round
 * trip. Local time depends on the TZ setting of the whole process, so the formatting and
 * round-trip tests hold a ScopedTimeZone while they call the formatter. The parsing tests set no
 * zone, because accepted text carries its own offset.
 */
#include "engine/core/IsoTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

#include "tests/engine/core/ScopedEnvironment.h"

namespace engine {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Puts the process in a given local time zone (POSIX rule text, so no zone database is needed).
class ScopedTimeZone {
public:
    // The C library takes up a changed TZ when tzset() runs, so that call has to follow Set().
    explicit ScopedTimeZone(const std::string& rule) {
        environment_.emplace().Set("TZ", rule);
        tzset();
    }
    ~ScopedTimeZone() {
        // The reset destroys the environment object before tzset() reads TZ again. A plain member
        // would be destroyed only after this body, leaving tzset() to read the scoped rule once
        // more.
        environment_.reset();
        tzset();
    }

private:
    std::optional<ScopedEnvironment> environment_;
};

// POSIX offsets count westwards, so CET-1 is one hour ahead of UTC and EST5 five hours behind. The
// M parts give the month, week and weekday of each change: M10.5.0/3 is the last Sunday of October
// at 03:00.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kUsEastern = "EST5EDT,M3.2.0,M11.1.0";
constexpr const char* kIndia = "IST-5:30";
// The offset is 19 minutes 32 seconds, which an hh:mm suffix cannot carry. The expected text for
// this zone is therefore UTC with +00:00, which still names the exact instant.
constexpr const char* kOddSeconds = "LMT-0:19:32";  // an offset that is not whole minutes

// Without a time the result is midnight UTC. Passing nanoseconds compiles only where system_clock
// ticks at least that finely.
system_clock::time_point Utc(sys_days day, system_clock::duration time = {}) {
    return system_clock::time_point(day) + time;
}

struct FormatCase {
    const char* zone;
    system_clock::time_point time;
    const char* expected;
};

TEST(IsoTimeTest, FormatsLocalTimeWithTheOffsetInForceThen) {
    const FormatCase cases[] = {
        {kCentralEurope, Utc(2026y / 12 / 24, 4h + 40min), "2026-12-24T05:40:00+01:00"},
        {kCentralEurope, Utc(2026y / 7 / 1, 12h), "2026-07-01T14:00:00+02:00"},
        // The hour that happens twice when summer time ends stays two different texts.
        {kCentralEurope, Utc(2026y / 10 / 25, 30min), "2026-10-25T02:30:00+02:00"},
        {kCentralEurope, Utc(2026y / 10 / 25, 1h + 30min), "2026-10-25T02:30:00+01:00"},
        {kUsEastern, Utc(2026y / 1 / 15, 17h), "2026-01-15T12:00:00-05:00"},
        {kIndia, Utc(2026y / 3 / 1), "2026-03-01T05:30:00+05:30"},
        {"UTC0", Utc(2026y / 3 / 1, 500ms), "2026-03-01T00:00:00.5+00:00"},
        {"UTC0", Utc(2026y / 3 / 1, 123456789ns), "2026-03-01T00:00:00.123456789+00:00"},
        {"UTC0", Utc(2026y / 3 / 1, 1us), "2026-03-01T00:00:00.000001+00:00"},
        {"UTC0", Utc(1969y / 12 / 31, 23h + 59min + 59s + 250ms), "1969-12-31T23:59:59.25+00:00"},
        {kOddSeconds, Utc(2026y / 1 / 1), "2026-01-01T00:00:00+00:00"},
    };
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(FormatIsoLocalTime(c.time), c.expected) << c.zone;
    }
}

TEST(IsoTimeTest, FormattedTextParsesBackToTheSameInstant) {
    // The comparison is exact, so every nanosecond digit has to survive. The third instant lies
    // one nanosecond before the epoch, where rounding towards zero instead of down would pick the
    // wrong second.
    const system_clock::time_point instants[] = {
        system_clock::now(),
        Utc(1970y / 1 / 1),
        Utc(1969y / 12 / 31, 23h + 59min + 59s + 999999999ns),
        Utc(2026y / 10 / 25, 30min),
        Utc(2026y / 10 / 25, 1h + 30min),
        Utc(2026y / 3 / 29, 1h),  // summer time starts
        Utc(2200y / 2 / 28, 13h + 7min + 1ns),
    };
    for (const char* zone : {kCentralEurope, kUsEastern, kIndia, kOddSeconds, "UTC0"}) {
        ScopedTimeZone scoped(zone);
        for (const auto instant : instants) {
            const std::string text = FormatIsoLocalTime(instant);
            const auto parsed = ParseIsoTime(text);
            ASSERT_TRUE(parsed.has_value()) << zone << " " << text;
            EXPECT_EQ(*parsed, instant) << zone << " " << text;
        }
    }
}

struct ParseCase {
    const char* text;
    system_clock::time_point expected;
};

TEST(IsoTimeTest, ParsesOffsetsFractionsAndCalendarEdges) {
    // The offset is subtracted from the written time: 05:40 at -09:30 is 15:10 UTC, and 00:30 on 1
    // January at +01:00 falls in the previous year.
    const ParseCase cases[] = {
        {"2026-12-24T05:40:00+01:00", Utc(2026y / 12 / 24, 4h + 40min)},
        {"2026-12-24T05:40:00Z", Utc(2026y / 12 / 24, 5h + 40min)},
        {"2026-12-24T05:40:00-09:30", Utc(2026y / 12 / 24, 15h + 10min)},
        {"2026-12-31T23:59:59.5-00:00", Utc(2026y / 12 / 31, 23h + 59min + 59s + 500ms)},
        {"2024-02-29T00:00:00+14:00", Utc(2024y / 2 / 28, 10h)},
        {"2026-01-01T00:30:00+01:00", Utc(2025y / 12 / 31, 23h + 30min)},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseIsoTime(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
}

// A fraction needs one to nine digits, so both a bare point and ten digits are refused. A 64-bit
// count of nanoseconds from 1970 spans roughly 1677 to 2262, which rules out the years 1600 and
// 9999.
TEST(IsoTimeTest, RejectsMalformedOrImpossibleText) {
    const char* cases[] = {
        "",
        "2026-12-24",
        "2026-12-24T05:40:00",  // no offset: the instant would be a guess
        "2026-12-24 05:40:00+01:00",
        "2026-12-24t05:40:00+01:00",
        " 2026-12-24T05:40:00+01:00",
        "2026-12-24T05:40:00+01:00 ",
        "2026-12-24T05:40:00+01:00x",
        "2026-1-24T05:40:00+01:00",
        "2026-12-24T5:40:00+01:00",
        "24/12/2026 05:40:00",
        "2026-02-29T00:00:00Z",
        "2026-13-01T00:00:00Z",
        "2026-00-10T00:00:00Z",
        "2026-04-31T00:00:00Z",
        "2026-12-24T24:00:00Z",
        "2026-12-24T05:60:00Z",
        "2026-12-24T05:40:60Z",
        "2026-12-24T05:40:00+1:00",
        "2026-12-24T05:40:00+0100",
        "2026-12-24T05:40:00+24:00",
        "2026-12-24T05:40:00+01:60",
        "2026-12-24T05:40:00.Z",
        "2026-12-24T05:40:00.1234567890Z",
        "2026-12-24T05:40:00,5Z",
        "9999-12-31T23:59:59Z",  // beyond what the clock can hold
        "1600-01-01T00:00:00Z",
        "-026-12-24T05:40:00Z",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(ParseIsoTime(text).has_value()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace engine
