// Dates typed and shown in boxes: the locale's order, the month's name, and
// the question when a typed date can be read two ways.
#include "platform/dates.h"

#include <QRegularExpression>
#include <QStringList>

namespace platform {

namespace {

// Month m is at index m - 1, and ShortMonth, MonthOfWord and DateTextFull all index it that way,
// so each of them needs m from 1 to 12.
const char* const MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};

// Keeps the first three letters of the English name, so 9 gives "Sep".
QString ShortMonth(int m) { return QString::fromLatin1(MonthNames[m - 1]).left(3); }

// The month a word names (its full English name or the first three letters
// or more of it, any case); 0 when none.
int MonthOfWord(const QString& word)
{
    const QString w = word.toLower();
    // A word of one or two letters names no month, so "ma" gives 0 and is not read as March.
    if (w.size() < 3) return 0;
    for (int m = 1; m <= 12; ++m) {
        const QString full = QString::fromLatin1(MonthNames[m - 1]).toLower();
        // The months are tried in calendar order as prefixes, so "mar", "marc" and "march" all
        // give 3. A word longer than the name, such as "marches", matches nothing.
        if (full.startsWith(w)) return m;
    }
    return 0;
}

bool AllDigits(const QString& s)
{
    // An empty part does not count as digits, so SmallNumber and FullYear both reject it.
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// A year typed in full: four digits, 1 to 9999.
bool FullYear(const QString& s) { return s.size() == 4 && AllDigits(s) && s.toInt() >= 1; }

// A day or month: one or two digits.
bool SmallNumber(const QString& s) { return s.size() >= 1 && s.size() <= 2 && AllDigits(s); }

// Takes a text with letters, split into parts: one part must name a month, and the others must be
// a day and a four-digit year. "3 March 2024" and "2024 Mar 3" both give 3 March 2024. The second
// date is left empty, because a named month reads only one way.
DateReading ReadWithMonthName(const QStringList& parts)
{
    int month = 0, monthAt = -1;
    for (int i = 0; i < parts.size(); ++i) {
        if (AllDigits(parts[i])) continue;
        // A second word, as in "March May 2024", gives an empty reading.
        if (monthAt >= 0) return {};
        month = MonthOfWord(parts[i]);
        if (month == 0) return {};
        monthAt = i;
    }
    if (monthAt < 0) return {};
    QString day, year;
    for (int i = 0; i < parts.size(); ++i) {
        if (i == monthAt) continue;
        // The year is tried before the day and only as the first or last part. A third number, or
        // a four-digit part in the middle, gives an empty reading.
        if (FullYear(parts[i]) && year.isEmpty() && (i == 0 || i == 2)) year = parts[i];
        else if (SmallNumber(parts[i]) && day.isEmpty()) day = parts[i];
        else return {};
    }
    // Both are needed, so "March 2024" gives nothing. An impossible day such as 31 February comes
    // back as an invalid QDate.
    if (day.isEmpty() || year.isEmpty()) return {};
    return {QDate(year.toInt(), month, day.toInt()), QDate()};
}

} // namespace

QString DateTextFull(const QDate& d)
{
    if (!d.isValid()) return QString();
    // The order and English month name are fixed whatever the locale: 5 March 2024 gives "5 March
    // 2024".
    return QStringLiteral("%1 %2 %3").arg(d.day()).arg(QLatin1String(MonthNames[d.month() - 1])).arg(d.year());
}

DateOrder DateOrderOf(const QLocale& locale)
{
    // The C locale is taken as month first, without looking at its format.
    if (locale.language() == QLocale::C) return DateOrder::MonthDayYear;
    const QString f = locale.dateFormat(QLocale::ShortFormat);
    // A letter absent from the format is placed after every letter present, so it never decides
    // the order. "dd/MM/yyyy" gives d 0, M 3, y 6, which is DayMonthYear.
    const auto at = [&f](QChar c) {
        const qsizetype i = f.indexOf(c);
        return i < 0 ? f.size() : i;
    };
    const qsizetype d = at(u'd'), m = at(u'M'), y = at(u'y');
    // The year comes first only when it is ahead of both the day and the month. Otherwise the day
    // and the month alone decide.
    if (y < d && y < m) return DateOrder::YearMonthDay;
    return d < m ? DateOrder::DayMonthYear : DateOrder::MonthDayYear;
}

QString DateOrderHint(const QLocale& locale)
{
    switch (DateOrderOf(locale)) {
    case DateOrder::DayMonthYear: return QStringLiteral("day/month/year");
    case DateOrder::YearMonthDay: return QStringLiteral("year-month-day");
    case DateOrder::MonthDayYear: break;
    }
    return QStringLiteral("month/day/year");
}

QString DateBoxText(const QDate& d, const QLocale& locale) { return DateBoxText(d, DateOrderOf(locale)); }

// The month is written as three letters, so the text cannot be misread in any order: "5 Mar 2024",
// "2024 Mar 5" or "Mar 5 2024".
QString DateBoxText(const QDate& d, DateOrder order)
{
    if (!d.isValid()) return QString();
    const QString mon = ShortMonth(d.month());
    switch (order) {
    case DateOrder::DayMonthYear: return QStringLiteral("%1 %2 %3").arg(d.day()).arg(mon).arg(d.year());
    case DateOrder::YearMonthDay: return QStringLiteral("%1 %2 %3").arg(d.year()).arg(mon).arg(d.day());
    case DateOrder::MonthDayYear: break;
    }
    return QStringLiteral("%1 %2 %3").arg(mon).arg(d.day()).arg(d.year());
}

QString DateEditPattern(const QLocale& locale)
{
    switch (DateOrderOf(locale)) {
    case DateOrder::DayMonthYear: return QStringLiteral("d/M/yyyy");
    case DateOrder::YearMonthDay: return QStringLiteral("yyyy-MM-dd");
    case DateOrder::MonthDayYear: break;
    }
    return QStringLiteral("M/d/yyyy");
}

DateReading ReadDate(const QString& text, const QLocale& locale)
{
    QString t = text.trimmed();
    // Text longer than 40 characters is refused before any splitting. Commas become spaces, so
    // "March 5, 2024" splits like "March 5 2024".
    if (t.isEmpty() || t.size() > 40) return {};
    t.replace(u',', u' ');
    static const QRegularExpression separators(QStringLiteral("[\\s/.\\-]+"));
    bool letters = false;
    // A single letter sends the whole text to the month-name reader. The numeric path below sees
    // only digits and separators.
    for (QChar c : t) letters = letters || c.isLetter();
    if (letters) return ReadWithMonthName(t.split(separators, Qt::SkipEmptyParts));

    // Numbers only: one kind of separator, used twice.
    static const QRegularExpression numeric(QStringLiteral("^(\\d+)\\s*([/.\\-])\\s*(\\d+)\\s*\\2\\s*(\\d+)$"));
    // The backreference \2 makes both separators the same: "5/3/2024" matches and "5/3-2024" does
    // not.
    const auto m = numeric.match(t);
    if (!m.hasMatch()) return {};
    const QString a = m.captured(1), b = m.captured(3), c = m.captured(4);
    // A four-digit year first is read as year, month, day whatever the locale, and gives one
    // reading.
    if (FullYear(a) && SmallNumber(b) && SmallNumber(c)) return {QDate(a.toInt(), b.toInt(), c.toInt()), QDate()};
    if (!(SmallNumber(a) && SmallNumber(b) && FullYear(c))) return {};
    const int first = a.toInt(), second = b.toInt(), year = c.toInt();
    // Only a month-first locale reads the first number as the month; day-first and year-first
    // locales take it as the day. "5/3/2024" read day-first gives 5 March, with 3 May as the
    // swapped reading.
    const bool monthFirst = DateOrderOf(locale) == DateOrder::MonthDayYear;
    const QDate mine = monthFirst ? QDate(year, first, second) : QDate(year, second, first);
    const QDate swapped = monthFirst ? QDate(year, second, first) : QDate(year, first, second);
    // When the locale's reading is impossible, the swap is the only reading: "13/5/2024" read
    // month-first gives 13 May. When both are impossible, the date is invalid.
    if (!mine.isValid()) return {swapped, QDate()};
    // The swapped reading is kept only if it is valid and different, so "5/5/2024" is not
    // ambiguous.
    return {mine, swapped.isValid() && swapped != mine ? swapped : QDate()};
}

Message DateQuestion(const QString& typed, const DateReading& r)
{
    Message m;
    m.text = QStringLiteral("\"%1\" can be read as %2 or as %3.\n\nWhich date do you mean?")
                 .arg(typed.trimmed(), DateTextFull(r.date), DateTextFull(r.other));
    m.title = QStringLiteral("Which Date?");
    // Yes takes r.date and No takes r.other. Both date texts are shown, so the reading is expected
    // to be ambiguous.
    m.buttons = Buttons::YesNoCancel;
    m.icon = Icon::Question;
    m.yesCaption = DateTextFull(r.date);
    m.noCaption = DateTextFull(r.other);
    return m;
}

QDate ReadDateAsking(const QString& text, const std::function<Answer(const Message&)>& ask, bool* cancelled,
                     const QLocale& locale)
{
    if (cancelled) *cancelled = false;
    const DateReading r = ReadDate(text, locale);
    // With one reading, or with no ask function, the locale's reading is returned without a
    // question. Unreadable text gives an invalid date with cancelled left false.
    if (!r.Ambiguous() || !ask) return r.date;
    switch (ask(DateQuestion(text, r))) {
    case Answer::Yes: return r.date;
    case Answer::No: return r.other;
    default: break;
    }
    // Only a declined question sets cancelled, so a caller can tell a refusal apart from
    // unreadable text.
    if (cancelled) *cancelled = true;
    return QDate();
}

} // namespace platform
