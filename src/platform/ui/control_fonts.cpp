#include "platform/ui/control_fonts.h"

#include <QApplication>
#include <QFontDatabase>

#include "platform/printer.h"

namespace platform {

namespace {

QFont FontOf(const QString& family)
{
    QFont f(family);
    const QStringList families = WindowFamilies(family);
    if (families.size() > 1) f.setFamilies(families);
    return f;
}

} // namespace

void UseWindowFonts()
{
    InstallFontSubstitutions();
    QFont f = FontOf(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    QApplication::setFont(f);
}

QFont WindowFont(double points, bool bold, const QString& family)
{
    QFont f = FontOf(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

QStringList WindowFamilies(const QString& family)
{
    if (family.isEmpty()) return {family};
    // The installed families as a list: QFontDatabase::hasFamily asks the
    // font configuration to resolve the name as an alias first, each time,
    // which costs more than the search it would save.
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(family, Qt::CaseInsensitive)) return {family};
    for (const QString& s : QFont::substitutes(family))
        if (installed.contains(s, Qt::CaseInsensitive)) return {s, family};
    return {family};
}

} // namespace platform
