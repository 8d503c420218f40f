#pragma once
// Small routines that several windows share.
#include <QDate>
#include <QString>
#include <cstdint>

namespace store {

// Fills the fixed name tables and sets AppPath to appFolder.
void InitNameTables(const QString& appFolder);

// 1 when the last character of text, upper-cased, is in allowed; else 0
// (also 0 for an empty text). Only the last character decides.
int16_t CheckChars(const QString& text, const QString& allowed);

// Stores today's date text in TodayText; true when today is later than
// PriceTermDate. today is passed in so tests can fix the clock.
bool PriceListExpired(const QDate& today = QDate::currentDate());

// The tap that loads and limits use: the tap itself, DefTap (of the project
// data) when it is 0, and 1 when both are 0.
int16_t EffectiveTap(int16_t tap);

// Most speakers a large-system zone may hold at that tap (120 / tap). A tap
// of 0 takes DefTap and is written back; with DefTap 0 too, the tap is 1.
int16_t MaxZoneSpkrs(int16_t& tap);

// Most speakers a zone of a small system may hold (288, 144, 72 or 0).
int16_t MaxSmallZoneSpkrs(int16_t sysType, int16_t subType, int16_t& tap, int16_t zone);

// Always the Dealer price column: every reseller cost uses it.
int16_t CostPriceColumn(int16_t unused = 0);

// n / d rounded up; 0 when d or n is 0.
int16_t CeilDiv(int32_t n, int32_t d);

} // namespace store
