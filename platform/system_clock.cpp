#include "system_clock.h"

#include <ctime>

CalendarDate SystemClock::Today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return CalendarDate::FromYmd(local.tm_year + 1900, unsigned(local.tm_mon + 1), unsigned(local.tm_mday));
}
