#include "calendar.h"

#include <cstdio>

using namespace std::chrono;

namespace {

const CalendarDate kZeroDateOfHost = CalendarDate::FromYmd(1899, 12, 30);

std::string TwoDigits(unsigned v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u", v);
    return buf;
}

std::string YearDigits(int y) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", y);
    return buf;
}

}  // namespace

CalendarDate CalendarDate::FromYmd(int y, unsigned m, unsigned d) {
    return CalendarDate(sys_days{year{y} / month{m} / day{d}}.time_since_epoch().count());
}

year_month_day CalendarDate::Ymd() const { return year_month_day{sys_days{days{m_days}}}; }
int CalendarDate::Year() const { return int(Ymd().year()); }
unsigned CalendarDate::Month() const { return unsigned(Ymd().month()); }
unsigned CalendarDate::Day() const { return unsigned(Ymd().day()); }

CalendarDate AddDays(CalendarDate d, int n) { return CalendarDate::FromDayCount(d.DayCount() + n); }

CalendarDate AddMonthsClampedToMonthEnd(CalendarDate d, int n) {
    year_month_day moved = d.Ymd() + months{n};  // may be 31 February
    if (!moved.ok()) moved = moved.year() / moved.month() / last;
    return CalendarDate::FromDayCount(sys_days{moved}.time_since_epoch().count());
}

CalendarDate WithYear(CalendarDate d, int y) {
    year_month_day moved = year{y} / d.Ymd().month() / d.Ymd().day();
    if (!moved.ok()) moved = moved.year() / moved.month() / last;  // 29 February -> 28
    return CalendarDate::FromDayCount(sys_days{moved}.time_since_epoch().count());
}

int CalendarDaysBetween(CalendarDate a, CalendarDate b) { return b.DayCount() - a.DayCount(); }

int CalendarMonthsBetween(CalendarDate a, CalendarDate b) {
    return (b.Year() * 12 + int(b.Month())) - (a.Year() * 12 + int(a.Month()));
}

std::string FormatGeneralDate(CalendarDate d, const RegionalSettings& settings) {
    if (d == kZeroDateOfHost) return FormatTimePattern(settings.longTimePattern, 0, 0, 0, settings);
    return FormatDatePattern(settings.shortDatePattern, d.Year(), d.Month(), d.Day(), settings);
}

std::string FormatLongDate(CalendarDate d, const RegionalSettings& settings) {
    const weekday wd{sys_days{days{d.DayCount()}}};
    return settings.weekdayNames[wd.iso_encoding() - 1] + " " + TwoDigits(d.Day()) + " " +
           settings.monthNames[d.Month() - 1] + " " + YearDigits(d.Year());
}
