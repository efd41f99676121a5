#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tolka::server {

// A time zone read from the system's zoneinfo files, so offsets follow daylight saving time.
// Instants after the file's last transition keep its last offset.
class TimeZone {
  public:
    // "UTC", or a zoneinfo name such as "Asia/Seoul". Throws std::runtime_error when unknown.
    static TimeZone load(const std::string& name,
                         const std::string& zoneinfoDir = "/usr/share/zoneinfo");
    static TimeZone utc();

    // Seconds east of UTC in force at a UTC instant.
    int64_t offsetAt(int64_t utcSeconds) const;
    const std::string& name() const { return name_; }

  private:
    std::string name_;
    std::vector<int64_t> transitions_;  // UTC instants, ascending
    std::vector<int64_t> offsets_;      // offset from each transition on
    int64_t initialOffset_ = 0;         // before the first transition
};

// A civil date.
struct LocalDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    int weekday = 4;  // 0 Sunday ... 6 Saturday

    int key() const { return year * 10000 + month * 100 + day; }  // yyyymmdd
};

LocalDate localDate(const TimeZone& zone, int64_t utcSeconds);
// The date `days` days after date (days may be negative).
LocalDate addDays(const LocalDate& date, int days);

}  // namespace tolka::server
