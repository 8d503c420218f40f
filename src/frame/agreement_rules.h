#pragma once
// What the agreement window shows and decides (frame/ui/agreement_window.h):
// its texts, the price-list warning and the past-date check box.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/message.h"

namespace frame::agreement {

// The agreement: forty lines, line 1 the heading (index 0 here).
QStringList AgreementText();
inline constexpr int AgreementLines = 40;

// The note along the bottom of the window.
QString AgreementNote();
// The edition shown under the title.
inline const QString EditionName = QStringLiteral("Tornelda");

// The price-list warning when the price list's term date (PriceTermDate of
// the run state) is known and today is later; nothing otherwise. Stores
// today's date text (PriceListExpired).
std::optional<platform::Message> PriceListWarning(const QDate& today);

// The warning the window gives once it is on the screen: with
// `catalogueFolder`, the term date of the product catalogue there is read
// into PriceTermDate first (the full catalogue is read only after the
// agreement); then PriceListWarning, unless NoDateWarning silences it.
std::optional<platform::Message> LatePriceListWarning(const std::optional<QString>& catalogueFolder,
                                                      const QDate& today);

// The check box: sets NoDateWarning and writes the defaults file into the
// program folder; the message to show when it could not be written.
std::optional<platform::Message> SetNoDateWarning(bool on);

} // namespace frame::agreement
