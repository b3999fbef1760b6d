#pragma once

// Every record accessor of every kind, named by the field it reads as the
// writer's field table names it.

#include <cstdint>

#include "record_round_trip.h"

namespace lm3::testing {

// Empty for the kinds without a layout.
FieldReaders RecordReadersOf(std::uint32_t nodeType);

}  // namespace lm3::testing
