#include "store/price_list.h"

#include "platform/numbers.h"
#include "store/store.h"

namespace store {

bool PriceListExpired(const QDate& today)
{
    Run().TodayText = platform::DateText(today);
    const QDate term = Run().PriceTermDate;
    return !term.isValid() || today > term;
}

int16_t CostPriceColumn(int16_t) { return 2; }

} // namespace store
