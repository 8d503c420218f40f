#pragma once
#ifndef SOUNDMASK_UI_LAYER
#error "A widget header: only the window layer (soundmask_ui) may include it; rules and printouts include platform/message.h"
#endif
// The windows' fonts. Their layouts in twips expect the narrow "MS Sans
// Serif", substituted by Liberation Sans (InstallFontSubstitutions).
#include <QFont>
#include <QString>
#include <QStringList>

namespace platform {

// Installs the font substitutions and makes "MS Sans Serif" 8 point the
// default font of every window. Start-up and the test runner call it.
void UseWindowFonts();

// A window font of `points` (fractions as 8.25 or 9.75), bold or not.
QFont WindowFont(double points, bool bold = false, const QString& family = QStringLiteral("MS Sans Serif"));

// The families a window font of `family` asks for: the family itself when
// it is installed; when it is not, its first installed substitute (MS Sans
// Serif and Arial: Liberation Sans) before it, the face the toolkit ends at
// anyway, found without its search of every font for a stand-in.
QStringList WindowFamilies(const QString& family);

} // namespace platform
