#pragma once
// Dates a user types and reads in a box: read in the locale's order (day first
// under en_GB, month first under en_US and the C locale, year first where the
// locale writes it so), shown with the month's name so they cannot be misread,
// and a typed date that can be read two ways ("05/01/2027") asked about
// (`ReadDateAsking`, `DateQuestion`). Files and printouts keep their own
// notations (`numbers.h`: "m/d/yyyy", "mmm d yyyy").
#include <QDate>
#include <QLocale>
#include <QString>
#include <functional>

#include "platform/message.h"

namespace platform {

// "5 January 2027": the day, the English month's full name and the year.
QString DateTextFull(const QDate& d);

// -------- Dates typed and shown in boxes --------
// The order the locale writes a date's day, month and year in (the C locale:
// month first, as the program always read dates).
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };
DateOrder DateOrderOf(const QLocale& locale = QLocale());
// "month/day/year", "day/month/year" or "year-month-day": the hint beside a box.
QString DateOrderHint(const QLocale& locale = QLocale());
// A date as a box shows it, in the locale's order with the month's English
// short name: "Jan 5 2027", "5 Jan 2027", "2027 Jan 5" ("" for an invalid date).
// ReadDate reads it back as it is.
QString DateBoxText(const QDate& d, const QLocale& locale = QLocale());
QString DateBoxText(const QDate& d, DateOrder order);
// The display pattern of a date box with sections (a date editor) in the
// locale's order: "M/d/yyyy", "d/M/yyyy" or "yyyy-MM-dd".
QString DateEditPattern(const QLocale& locale = QLocale());

// A typed date: three numbers with "/", "." or "-" between them, the year in
// full (last, or first as in 2027-01-05), or with the month's name ("5 Jan 2027",
// "January 5, 2027"). Numbers with the year last are read in the locale's order
// (day first unless the locale writes the month first); when the other order
// gives another valid date too, `other` holds it and the text is ambiguous.
struct DateReading {
    QDate date;   // invalid when the text is no date
    QDate other;  // the other reading of an ambiguous text, else invalid
    bool Ambiguous() const { return other.isValid(); }
};
DateReading ReadDate(const QString& text, const QLocale& locale = QLocale());
// The question for an ambiguous reading: Yes takes r.date, No r.other,
// Cancel neither (its buttons carry the two dates).
Message DateQuestion(const QString& typed, const DateReading& r);
// ReadDate, asking `ask` when the text can be read two ways. An invalid date
// when the text is none or the question is cancelled (*cancelled then true).
QDate ReadDateAsking(const QString& text, const std::function<Answer(const Message&)>& ask,
                     bool* cancelled = nullptr, const QLocale& locale = QLocale());

} // namespace platform
