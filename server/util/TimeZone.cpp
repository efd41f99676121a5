/*
 * Turns a UTC instant into a civil date in a named time zone. TimeZone::load parses a binary
 * zoneinfo file into two parallel lists, transition instants and the offset that starts at each,
 * plus one offset for earlier times. offsetAt searches those lists, localDate adds the result to
 * the instant and cuts it into whole days, and the civil-date helpers convert between day counts
 * and year, month and day. A loaded zone needs no further file access.
 */
#include "server/util/TimeZone.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tolka::server {
namespace {

// Zoneinfo numbers are big-endian. A 4-byte value goes through int32_t to keep its sign: bytes FF
// FF 9D 90 give -25200, seven hours west of UTC, not a large positive number. The length check
// runs before any byte is read.
int64_t readBig(const std::string& data, std::size_t at, int bytes) {
    if (at + bytes > data.size()) throw std::runtime_error("truncated zoneinfo file");
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value = (value << 8) | static_cast<unsigned char>(data[at + i]);
    if (bytes == 4) return static_cast<int32_t>(static_cast<uint32_t>(value));
    return static_cast<int64_t>(value);
}

// Days since 1970-01-01 to a civil date and back (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day last, so January and February belong to the year
    // before. For 2024-03-01, era is 5, yoe 24, doy 0 and doe 8766, giving 730485 + 8766 - 719468
    // = 19783.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of daysFromCivil, working in 400-year eras of 146097 days. Day 0 gives era 4, yoe 369,
// doy 306 and mp 10, which is 1 January of the following calendar year, 1970.
LocalDate civilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp + (mp < 10 ? 3 : -9);
    LocalDate date;
    date.year = static_cast<int>(y + (m <= 2));
    date.month = static_cast<int>(m);
    date.day = static_cast<int>(d);
    int64_t days = z - 719468;
    // The added 7 keeps the remainder positive before 1970: day -1 gives (-1 + 7 + 4) % 7 = 3, a
    // Wednesday.
    date.weekday = static_cast<int>(((days % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
    return date;
}

// Rounds down where plain division rounds toward zero. One second before the epoch is day -1, not
// day 0.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

TimeZone TimeZone::utc() {
    TimeZone zone;
    zone.name_ = "UTC";
    return zone;
}

TimeZone TimeZone::load(const std::string& name, const std::string& zoneinfoDir) {
    if (name == "UTC" || name == "Etc/UTC") return utc();
    // The name becomes part of a file path, so it may hold inner slashes, as in "Asia/Seoul", but
    // may not climb out of zoneinfoDir.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
        throw std::runtime_error("bad time zone name \"" + name + "\"");
    std::ifstream in(zoneinfoDir + "/" + name, std::ios::binary);
    if (!in) throw std::runtime_error("unknown time zone \"" + name + "\"");
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 44 || data.compare(0, 4, "TZif") != 0)
        throw std::runtime_error("\"" + name + "\" is not a zoneinfo file");

    // Header counts: isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt.
    auto counts = [&data](std::size_t at) {
        std::vector<int64_t> c;
        for (int i = 0; i < 6; ++i) c.push_back(readBig(data, at + 20 + 4 * i, 4));
        return c;
    };
    auto c = counts(0);
    std::size_t at = 44;
    int timeBytes = 4;
    if (data[4] >= '2') {
        // Skip the 32-bit block and read the 64-bit one that follows it.
        at += c[3] * 4 + c[3] + c[4] * 6 + c[5] + c[2] * 8 + c[1] + c[0];
        c = counts(at);
        at += 44;
        timeBytes = 8;
    }
    const int64_t timecnt = c[3], typecnt = c[4];
    std::vector<int64_t> times;
    for (int64_t i = 0; i < timecnt; ++i)
        times.push_back(readBig(data, at + i * timeBytes, timeBytes));
    at += timecnt * timeBytes;
    std::vector<int> typeIndex;
    for (int64_t i = 0; i < timecnt; ++i)
        typeIndex.push_back(static_cast<unsigned char>(data.at(at + i)));
    at += timecnt;
    std::vector<int64_t> typeOffsets;
    // A type record takes six bytes, and just its leading four, the offset, are kept.
    for (int64_t i = 0; i < typecnt; ++i) typeOffsets.push_back(readBig(data, at + i * 6, 4));
    if (typeOffsets.empty()) throw std::runtime_error("\"" + name + "\" has no offsets");

    TimeZone zone;
    zone.name_ = name;
    // Type 0 covers times before the first transition, and all times when the file lists none.
    zone.initialOffset_ = typeOffsets[0];
    for (int64_t i = 0; i < timecnt; ++i) {
        if (typeIndex[i] >= typecnt) throw std::runtime_error("corrupt zoneinfo file");
        zone.transitions_.push_back(times[i]);
        zone.offsets_.push_back(typeOffsets[typeIndex[i]]);
    }
    return zone;
}

int64_t TimeZone::offsetAt(int64_t utcSeconds) const {
    // The last transition at or before the instant.
    std::size_t lo = 0, hi = transitions_.size();
    // Entries below lo are at or before the instant and entries from hi on are after it. With
    // transitions 100 and 200, instant 150 ends at lo = 1 and uses offsets_[0], as does instant
    // 100 itself.
    while (lo < hi) {
        std::size_t mid = (lo + hi) / 2;
        if (transitions_[mid] <= utcSeconds) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo == 0 ? initialOffset_ : offsets_[lo - 1];
}

LocalDate localDate(const TimeZone& zone, int64_t utcSeconds) {
    // With an offset of 32400, second 54000 becomes 86400, so the local date is already
    // 1970-01-02.
    return civilFromDays(floorDiv(utcSeconds + zone.offsetAt(utcSeconds), 86400));
}

LocalDate addDays(const LocalDate& date, int days) {
    return civilFromDays(daysFromCivil(date.year, date.month, date.day) + days);
}

}  // namespace tolka::server
