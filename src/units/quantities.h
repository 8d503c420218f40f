#pragma once
// Lengths, areas and levels as values with their unit inside, and the one
// formatter that turns them into text in the project's units and the
// locale's notation. Rules compose their sentences from these values; no
// text is rewritten afterwards.
//
// The design keeps feet (and square feet), so a Length made from metres is
// held in feet, converted once. An imperial project writes a length the way
// each of the program's texts always has (Spaced " 12 feet", a Format
// pattern "12 ft", shortest "12.5 ft"); a metric project writes every length
// as metres with centimetres ("12.50 m", grouped "1,234.50 m"), every area
// to a tenth of a square metre ("92.9 m²"), inches as whole centimetres
// ("15 cm"). Levels are decibels in both systems.
#include <QDate>
#include <QString>

#include "platform/dates.h"
#include "units/units.h"

namespace store {
struct ProjectRecord;
}

namespace units {

class Length {
public:
    constexpr Length() = default;
    static constexpr Length Feet(double ft) { return Length(ft); }
    static constexpr Length Metres(double m) { return Length(MetresToFeet(m)); }
    static constexpr Length Inches(double in) { return Length(in / 12.0); }
    constexpr double feet() const { return ft_; }
    constexpr double metres() const { return FeetToMetres(ft_); }
    constexpr double inches() const { return ft_ * 12.0; }
    // In the system's own unit (feet or metres).
    constexpr double in(System s) const { return s == System::Metric ? metres() : ft_; }

private:
    constexpr explicit Length(double ft) : ft_(ft) {}
    double ft_ = 0;
};

class Area {
public:
    constexpr Area() = default;
    static constexpr Area SquareFeet(double sqft) { return Area(sqft); }
    static constexpr Area SquareMetres(double m2) { return Area(m2 / SquareMetresPerSquareFoot); }
    constexpr double squareFeet() const { return sqft_; }
    constexpr double squareMetres() const { return SquareFeetToSquareMetres(sqft_); }

private:
    constexpr explicit Area(double sqft) : sqft_(sqft) {}
    double sqft_ = 0;
};

// A sound level or a change of one, in decibels.
class Level {
public:
    constexpr Level() = default;
    static constexpr Level Decibels(double db) { return Level(db); }
    constexpr double decibels() const { return db_; }

private:
    constexpr explicit Level(double db) : db_(db) {}
    double db_ = 0;
};

// How an imperial text writes the number of a length (or area).
enum class Digits {
    Spaced,    // platform::NumText: a leading blank unless negative (" 12", "-3")
    Plain,     // the same without the blank ("12")
    Short,     // up to six significant digits, as QString::number writes them ("12.5")
    Halves,    // as Short, a half foot below one as "1/2"
    Pattern,   // platform::Format with the form's pattern ("####0", "#0.0")
};

// The number and the unit as an imperial text writes them. A metric text
// keeps the Spaced blank and writes its own unit.
struct FeetForm {
    Digits digits = Digits::Spaced;
    const char* pattern = "";     // with Digits::Pattern
    const char* unit = " feet";   // " feet", " ft", " Square Feet", " inches"
};

// The forms the program's texts use.
namespace form {
inline constexpr FeetForm SpacedFeet{Digits::Spaced, "", " feet"};
inline constexpr FeetForm SpacedFt{Digits::Spaced, "", " ft"};
inline constexpr FeetForm PlainFeet{Digits::Plain, "", " feet"};
inline constexpr FeetForm ShortFt{Digits::Short, "", " ft"};
inline constexpr FeetForm ShortFeet{Digits::Short, "", " feet"};
inline constexpr FeetForm HalvesFeet{Digits::Halves, "", " feet"};
inline constexpr FeetForm WholeFt{Digits::Pattern, "####0", " ft"};
inline constexpr FeetForm TenthFt{Digits::Pattern, "#0.0", " ft"};
inline constexpr FeetForm SpacedSquareFeet{Digits::Spaced, "", " Square Feet"};
inline constexpr FeetForm SpacedInches{Digits::Spaced, "", " inches"};
inline constexpr FeetForm ShortInches{Digits::Short, "", " inches"};
} // namespace form

// The one formatter of lengths, areas, levels and dates: a system, a
// notation and the order the locale writes dates in.
class Formatter {
public:
    explicit Formatter(System s, const Notation& n = LocaleNotation(),
                       platform::DateOrder dates = platform::DateOrderOf())
        : sys_(s), n_(n), dates_(dates)
    {
    }
    // The project's units and the notation of the locale in force.
    static Formatter Of(const store::ProjectRecord& p);

    System system() const { return sys_; }
    const Notation& notation() const { return n_; }
    bool metric() const { return sys_ == System::Metric; }

    // "12 feet" / "3.66 m" (and " 12 feet" / " 3.66 m" when Spaced).
    QString length(Length l, const FeetForm& f = form::SpacedFeet) const;
    // A length counted in inches: "6 inches" / "15 cm".
    QString inches(Length l, const FeetForm& f = form::ShortInches) const;
    // " 9600 Square Feet" / " 891.9 m²".
    QString area(Area a, const FeetForm& f = form::SpacedSquareFeet) const;
    // Both bounds, the unit once: "1/2 and 1 feet" / "0.15 and 0.30 m",
    // "6 to 8 inches" / "15 to 20 cm" (a form in inches gives centimetres).
    QString range(Length low, Length high, const QString& joiner, const FeetForm& f = form::ShortFeet) const;
    // A bound with words after it: "12 or higher feet" (as the imperial
    // texts have always said it) / "3.66 m or higher".
    QString bound(Length l, const QString& words, const FeetForm& f = form::ShortFeet) const;
    // A length rounded for a sentence, in the system's own unit with its
    // decimals: "2 m", "7.3 m" / "6.6 ft", "24 ft" (a figure stated in
    // metres keeps its own precision in either system), grouped as
    // LengthText groups.
    QString rounded(Length l, int metricDecimals, int feetDecimals) const;
    // A number of the system's unit without the unit ("12", "3.66").
    QString number(Length l, const FeetForm& f = form::ShortFeet) const;
    // A point of a plan, both coordinates in the system's unit with two
    // decimals and no unit: "12.00 34.50" / "3.66 10.52".
    QString point(Length x, Length y) const;
    // "45.0 dB" in the notation, `decimals` decimals.
    QString level(Level l, int decimals = 1, const QString& unit = QStringLiteral(" dB")) const;
    // A change of level with its sign, rounded half away from zero: "+1.5",
    // "-2.0", "0.0" (no sign when it rounds to nothing), then `unit`.
    QString signedLevel(Level l, int decimals = 1, const QString& unit = QString()) const;
    // A formatter for levels alone (decibels in either system), in the
    // notation of the locale in force.
    static Formatter Levels() { return Formatter(System::Imperial); }

    // A date as pages and notes show it: in the locale's order with the
    // month's short English name, "Jan 5 2027" (month first: en_US and the
    // C locale), "5 Jan 2027" (day first: en_GB, de_DE), "2027 Jan 5"; ""
    // for an invalid date. The same as a date box shows (platform/dates.h).
    QString date(const QDate& d) const;

    // The unit's word: "feet" / "metres"; capitalised "Feet" / "Metres".
    QString unitWord() const { return LengthUnitWord(sys_); }
    QString UnitWord() const;
    // "in whole feet" / "in metres": how a length box is typed.
    QString typedIn() const;
    // "ft" / "m".
    QString unit() const { return LengthUnit(sys_); }

private:
    QString feetNumber(double v, const FeetForm& f) const;
    System sys_;
    Notation n_;
    platform::DateOrder dates_;
};

} // namespace units
