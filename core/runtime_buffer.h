#ifndef LUMORA_CORE_RUNTIME_BUFFER_H
#define LUMORA_CORE_RUNTIME_BUFFER_H

#include <cstdint>

namespace lm3 {

// The arrays an effect instance sizes once at construction (primitives,
// generators, parent matrices, field states, instance records, per-node
// tables). Several per-frame steps read what a slot held before they write
// it, so every such array starts zero-filled rather than with whatever the
// allocator handed out.

// count elements of elementSize bytes from the current runtime allocator,
// zero-filled; null when the allocator refuses, when the byte count is
// below 1 (a count of 0 included) or when it does not fit one allocation.
// The product is taken in 64 bits, so no count can wrap into a small block.
void* AllocateZeroedArray(std::int64_t count, std::int64_t elementSize);

template <typename T>
T* AllocateZeroedArrayOf(std::int64_t count) {
  return static_cast<T*>(AllocateZeroedArray(count, static_cast<std::int64_t>(sizeof(T))));
}

// Visitors of a list of an object's runtime arrays, as a walk names them:
// visit(buffer, count, elementSize) for each array in allocation order.

// Allocates each array with AllocateZeroedArray, until the first that
// cannot be had: the arrays after it are not asked for. Ok tells whether
// all were had; what was allocated stays with the object either way.
struct RuntimeArrayAllocation {
  bool Ok = true;
  template <typename T>
  void operator()(T*& buffer, std::int64_t count, std::int64_t elementSize) {
    if (Ok) {
      buffer = static_cast<T*>(AllocateZeroedArray(count, elementSize));
      Ok = buffer != nullptr;
    }
  }
};

// Sums the bytes the arrays would take from the allocator, each with its
// block header, saturated, for a memory estimate made before any of them is
// allocated; an array sized to nothing adds none.
struct RuntimeArrayBytes {
  std::int64_t Total = 0;
  template <typename T>
  void operator()(T*& /*buffer*/, std::int64_t count, std::int64_t elementSize) {
    Add(count, elementSize);
  }
  // One array of count elements of elementSize bytes.
  void Add(std::int64_t count, std::int64_t elementSize);
  // The total of other arrays, summed elsewhere.
  void AddTotal(std::int64_t bytes);
};

// Gives a block from AllocateZeroedArray back; null is ignored.
void FreeRuntimeArray(void* block);

// The same, and the owner's pointer becomes null.
template <typename T>
void FreeRuntimeArrayAndClear(T*& block) {
  FreeRuntimeArray(block);
  block = nullptr;
}

}  // namespace lm3

#endif  // LUMORA_CORE_RUNTIME_BUFFER_H
