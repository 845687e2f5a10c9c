#include "app/calendar.h"

namespace {

// Days from 1 March of year 0 (proleptic Gregorian) to the date; March first makes the
// leap day the last day of the counting year.
long DaysFromEpochZero(long year, long month, long day) {
  if (month <= 2) --year;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yearOfEra = year - era * 400;
  const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra;
}

}  // namespace

int DaysSince1899(int year, int month, int day) {
  return static_cast<int>(DaysFromEpochZero(year, month, day) - DaysFromEpochZero(1899, 12, 30));
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
