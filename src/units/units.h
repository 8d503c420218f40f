#pragma once
// The unit system of a project, and lengths, areas and per-length prices in
// it: read from what the user types, shown back, and kept with the project.
//
// The designer and the costing rules work in their own terms, feet (and
// square feet, and prices per foot), as they always did. A metric project
// changes only the edges: a length typed in metres is converted to feet once,
// where it is read (ReadLength), the design is made in feet, and what is
// shown is converted back from the feet the design holds, rounded for the
// display only (LengthText, AreaText, ...; a text composes its lengths as
// typed values through the formatter of quantities.h). Switching a project between the
// systems therefore changes what is shown, never what was designed.
//
// Metric entries are metres with up to centimetres ("12,5", "12.50",
// "12,5 m"; "1250 cm" as well). The decimal sign is read as the notation
// (the locale) says, and the other sign is taken as a decimal sign too, so
// "12,5" and "12.5" are the same length under any locale. The one ambiguous
// entry is a single sign followed by exactly three digits ("1.250",
// "1,250"): it is a thousands group when the sign is the notation's group
// sign (1250 m), else a decimal sign (1.25 m). Several signs must be the
// notation's own grouping ("1.234,5" under a German locale).
#include <QLocale>
#include <QString>
#include <optional>

namespace store {
struct ProjectRecord;
}

namespace units {

enum class System { Imperial, Metric };

constexpr double MetresPerFoot = 0.3048;               // exact, by definition
constexpr double SquareMetresPerSquareFoot = 0.09290304;
constexpr double KilogramsPerPound = 0.45359237;       // exact, by definition

constexpr double FeetToMetres(double feet) { return feet * MetresPerFoot; }
constexpr double MetresToFeet(double metres) { return metres / MetresPerFoot; }
constexpr double SquareFeetToSquareMetres(double sqft) { return sqft * SquareMetresPerSquareFoot; }
constexpr double PoundsToKilograms(double pounds) { return pounds * KilogramsPerPound; }
// A price per foot as a price per metre, and back.
constexpr double PricePerMetre(double perFoot) { return perFoot / MetresPerFoot; }
constexpr double PricePerFoot(double perMetre) { return perMetre * MetresPerFoot; }

// The decimal and group signs numbers are read and shown with.
struct Notation {
    QChar decimal = QLatin1Char('.');
    QChar group = QLatin1Char(',');
};
Notation NotationOf(const QLocale& locale);
// The notation of the locale in force (QLocale()).
Notation LocaleNotation();

// "imperial" / "metric", as files, settings and the command line write them.
QString SystemName(System s);
std::optional<System> SystemFromName(const QString& name);

// ---- reading --------------------------------------------------------------

struct LengthEntry {
    bool ok = false;
    bool empty = false;   // nothing typed (ok, feet 0)
    double feet = 0;      // the length in the design's terms
    QString message;      // why it was refused, in the user's terms
};

// Metres (or centimetres with "cm") as typed, in feet. Refused: anything
// that is not one number with at most one unit after it.
LengthEntry ReadMetres(const QString& text, const Notation& n = LocaleNotation());
// A number in the notation (the signs as above), without a unit; nullopt
// when it is not one.
std::optional<double> ReadNumber(const QString& text, const Notation& n = LocaleNotation());
// A length box of the system: feet read as the program always read them
// (the number at the start of the text), metres by ReadMetres.
LengthEntry ReadLength(const QString& text, System s, const Notation& n = LocaleNotation());

// ---- showing ---------------------------------------------------------------

// A number with `decimals` decimals in the notation, grouped or not.
QString NumberText(double v, int decimals, const Notation& n = LocaleNotation(), bool grouped = false);

// A length held in feet as a box shows it: whole feet "41", or metres with
// centimetres "12,50".
QString LengthBoxText(double feet, System s, const Notation& n = LocaleNotation());
// With its unit: "41 ft", "12,50 m".
QString LengthText(double feet, System s, const Notation& n = LocaleNotation());
// An area held in square feet: "1,230 sq ft", "114,3 m²".
QString AreaText(double squareFeet, System s, const Notation& n = LocaleNotation());
// A length in feet in the system's units (no rounding).
double LengthValue(double feet, System s);
// A per-foot price as the system shows it (per metre in a metric project).
double PerLengthPrice(double perFoot, System s);
// A per-length price typed in the system's terms, per foot.
double PerFootPrice(double perLength, System s);

QString LengthUnit(System s);       // "ft" / "m"
QString LengthUnitWord(System s);   // "feet" / "metres"
QString AreaUnit(System s);         // "sq ft" / "m²"
QString PerLengthUnit(System s);    // "per ft" / "per m"

// Weights: the catalogue and the rack hold pounds. A metric project shows
// them in kilograms with one decimal ("55,8"), from the same pounds.
QString KilogramsText(double pounds, const Notation& n = LocaleNotation());
QString WeightUnit(System s);       // "lbs" / "kg"

// ---- the project's system ----------------------------------------------------

// The project's system: metric when its extension block says so.
System ProjectSystem(const store::ProjectRecord& p);
// Stores the system (imperial leaves no trace in the file).
void SetProjectSystem(store::ProjectRecord& p, System s);

// Switches the open project (its data and the edit buffer) to another
// system: only what is shown changes. A switch is a change of the project
// (saved with it); true when the system was another.
bool ChangeProjectSystem(System s);
// The menu item's caption and state.
QString UnitsMenuCaption();  // "&Metric Units" (Alt+M in Project Design)

// A new project (File/New) in the default system.
void StartInDefaultSystem();

// The system a new project gets (Default Data, "units.default").
System DefaultSystem();
void SetDefaultSystem(System s);

// The extension block's UNITS section; registered when the program starts
// (and by any use of ProjectSystem, before a project is read).
void RegisterUnitsSection();

} // namespace units
