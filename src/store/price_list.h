#pragma once
// The price list: its term and the column reseller costs use.
#include <QDate>
#include <cstdint>

namespace store {

// Stores today's date text in TodayText; true when today is later than
// PriceTermDate. today is passed in so tests can fix the clock.
bool PriceListExpired(const QDate& today = QDate::currentDate());

// Always the Dealer price column: every reseller cost uses it.
int16_t CostPriceColumn(int16_t unused = 0);

} // namespace store
