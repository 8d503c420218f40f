#pragma once
// The number texts of the sheets. Every cell of a sheet is text; amounts
// are made text by these patterns (platform::Format):
//   quantities "0" (also "#0", "###0"): 12 -> "12", 0 -> "0"
//   amounts "####.00" (also "###.00", "#####.00"): 1500 -> "1500.00",
//       0.5 -> ".50", 0 -> ".00" (no digit before the point below 1)
//   per-foot prices "#0.000": 0.05 -> "0.050"
//   money of the subtotal and total rows: the currency sign, then
//       "#,###,###.00": 1234.5 -> "$1,234.50", 0 -> "$.00"
// Single-precision amounts are formatted from their exact value.
#include <QString>

namespace exporting {

inline const QString QtyPattern = QStringLiteral("0");
inline const QString AmountPattern = QStringLiteral("####.00");
inline const QString PerFootPattern = QStringLiteral("#0.000");
inline const QString MoneyPattern = QStringLiteral("#,###,###.00");

QString QtyText(int qty);
QString AmountText(float amount);
QString PerFootText(float price);
QString MoneyText(const QString& currency, float amount);

} // namespace exporting
