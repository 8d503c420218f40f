#include "export/sheet_texts.h"

#include "platform/numbers.h"

namespace exporting {

QString QtyText(int qty) { return platform::Format(qty, QtyPattern); }
QString AmountText(float amount) { return platform::Format(double(amount), AmountPattern); }
QString PerFootText(float price) { return platform::Format(double(price), PerFootPattern); }

QString MoneyText(const QString& currency, float amount)
{
    return currency + platform::Format(double(amount), MoneyPattern);
}

} // namespace exporting
