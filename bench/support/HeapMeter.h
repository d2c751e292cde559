#pragma once
// The heap a piece of work uses at its peak, for the memory goals of the
// benchmarks. On glibc every allocation of the process (Qt's included) passes
// through the meter; elsewhere the meter reads zero and says so.
#include <cstddef>

namespace HeapMeter {
// Whether the meter sees allocations on this system.
bool Available();
// Bytes in use now.
std::size_t InUse();
// Starts a new peak from what is in use now.
void ResetPeak();
// The most bytes in use since the last ResetPeak.
std::size_t Peak();
}  // namespace HeapMeter
