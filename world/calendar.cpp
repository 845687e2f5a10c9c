/*
 * Turns dates into day counts and the hero's clock into status-bar text. Day counts come from a
 * proleptic Gregorian count starting in March, taken as a difference from 30 December 1899.
 */
#include "world/calendar.h"

#include "console/cp1251.h"
#include "world/records.h"

namespace {

// Days from 1 March of year 0 (proleptic Gregorian) to the date; March first makes the
// leap day the last day of the counting year.
long DaysFromEpochZero(long year, long month, long day) {
  if (month <= 2) --year;
  // Floors the division for negative years: year -1 gives (-400)/400 = -1, so the era is -1 and
  // the year of the era is 399.
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yearOfEra = year - era * 400;
  // January maps to (153*10+2)/5 = 306, the number of days from March through December, so 1
  // January is day 306 of its counting year.
  const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

}  // namespace

int DaysSince1899(int year, int month, int day) {
  // 30 December 1899 is day 0, so 1 January 1900 is 2.
  return static_cast<int>(DaysFromEpochZero(year, month, day) - DaysFromEpochZero(1899, 12, 30));
}

// 1900 is not a leap year; 2000 is.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

namespace {

std::string Number(int value) { return std::to_string(value); }

}  // namespace

std::string_view MonthName(int month) {
  // clang-format off
  static constexpr std::string_view kMonths[12] = {
      "января "_cp, "февраля "_cp, "марта "_cp,    "апреля "_cp,  "мая "_cp,    "июня "_cp,
      "июля "_cp,   "августа "_cp, "сентября "_cp, "октября "_cp, "ноября "_cp, "декаря "_cp};
  // clang-format on
  return month >= 1 && month <= 12 ? kMonths[month - 1] : std::string_view();
}

std::string DateText() {
  return Number(Hero.Day) + " " + std::string(MonthName(Hero.Month)) + Number(Hero.Year) + std::string(" г."_cp);
}

std::string TimeText() {
  // Keeps the last two digits of the value: 7 gives "07" and 123 gives "23".
  auto two = [](int v) { return std::string{static_cast<char>('0' + v / 10 % 10), static_cast<char>('0' + v % 10)}; };
  return two(Hero.Hour) + ":" + two(Hero.Minute) + "." + two(Hero.Second);
}
