#pragma once
// The store's small shared routines, by topic: the name tables, the price
// list, and the zone limits with their division. Include the topic's header
// where only one topic is needed.
#include "store/name_tables.h"
#include "store/price_list.h"
#include "store/zone_limits.h"
