/*
 * Folds what a loaded effect file holds into one 32-bit checksum. ProbeLoadedEffectFile reads the
 * name tables and header values first, then the effect's user data, and ends with a recursive walk
 * of the record tree from the root. Each helper starts its own sum and hands it back for its
 * caller to mix in, so no state is shared between calls. Strings and arrays are followed through
 * the pointers in the loaded image, so the file must have been through the loader first.
 */
#include "tools/effect_file_probe.h"

#include "core/effect_file.h"
#include "core/node_header.h"
#include "core/record_encodings.h"
#include "core/record_field.h"
#include "core/control_record_layouts.h"
#include "core/record_layout.h"
#include "core/user_data.h"

namespace lm3::tools {
namespace {

// Xor, then multiply, so the order of the values counts as well as the values. The product wraps
// modulo 2^32, which is well defined for unsigned types.
std::uint32_t Mix(std::uint32_t sum, std::uint32_t value) { return (sum ^ value) * 16777619u; }

// Reads up to the zero unit with no length limit. A null pointer gives the same sum as an empty
// string.
std::uint32_t ProbeText(const char16_t* text) {
  std::uint32_t sum = 2166136261u;
  if (text == nullptr) return sum;
  for (; *text != 0; ++text) sum = Mix(sum, *text);
  return sum;
}

std::uint32_t ProbeBytes(const std::uint8_t* bytes, std::uint32_t count) {
  std::uint32_t sum = 2166136261u;
  for (std::uint32_t i = 0; i < count; ++i) sum = Mix(sum, bytes[i]);
  return sum;
}

std::uint32_t ProbeUserData(const res::UserDataArray* array) {
  std::uint32_t sum = res::GetUserDataCount(array);
  // The sum already holds the count, so an array with a count but no elements still shows in the
  // result.
  if (res::GetUserDataElements(array) == nullptr) return sum;
  for (std::uint32_t i = 0; i < res::GetUserDataCount(array); ++i) {
    const res::UserDataElement* element = res::GetUserDataElement(array, i);
    sum = Mix(sum, ProbeText(res::GetUserDataName(element)));
    switch (res::GetUserDataType(element)) {
      case UserDataElementTypeConst_String:
        sum = Mix(sum, ProbeText(res::GetUserDataString(element)));
        break;
      case UserDataElementTypeConst_Vector:
        // Three floats make 12 bytes; a color below has four, 16 bytes.
        sum = Mix(sum, ProbeBytes(reinterpret_cast<const std::uint8_t*>(res::GetUserDataVector(element)), 12));
        break;
      case UserDataElementTypeConst_Color:
        sum = Mix(sum, ProbeBytes(reinterpret_cast<const std::uint8_t*>(res::GetUserDataColor(element)), 16));
        break;
      default:
        // Types without a case of their own are read through the integer getter.
        sum = Mix(sum, static_cast<std::uint32_t>(res::GetUserDataInt(element)));
        break;
    }
  }
  return sum;
}

std::uint32_t ProbeRecord(const res::NodeHeader* record, const res::RecordLayout& layout) {
  std::uint32_t sum = ProbeText(res::GetName(record));
  sum = Mix(sum, ProbeBytes(res::MemberAt<std::uint8_t>(record, 0), layout.length));
  for (std::uint32_t i = 0; i < layout.stringCount; ++i) {
    sum = Mix(sum, ProbeText(res::ReadStringReference(record, layout.strings[i])));
  }
  for (std::uint32_t i = 0; i < layout.dataCount; ++i) {
    const res::DataPointerWord& pointer = layout.data[i];
    // The count is the word just before the pointer word, both for curves (count, pointer) and for
    // pattern tables (loop flag, count, pointer).
    const std::uint32_t count = res::LoadU32(record, pointer.offset - 4u);
    // With no elements the pointer is not followed, as it need not lead anywhere.
    if (count == 0) continue;
    const auto* elements = res::ReadRelocatedPointer<std::uint8_t>(res::MemberAt<std::uint8_t>(record, pointer.offset));
    sum = Mix(sum, ProbeBytes(elements, count * pointer.elementSize));
  }
  if (layout.userData != 0) {
    sum = Mix(sum, ProbeUserData(res::MemberAt<res::UserDataArray>(record, layout.userData)));
  }
  for (std::uint32_t i = 0; i < res::GetChildListCount(record); ++i) {
    const res::NodeHeader* child = res::GetChild(record, i);
    // The type is mixed in even when the kind has no layout; such a child is not read further, nor
    // are its children.
    sum = Mix(sum, res::GetNodeType(child));
    if (const res::RecordLayout* childLayout = res::FindRecordLayout(res::GetNodeType(child))) {
      sum = Mix(sum, ProbeRecord(child, *childLayout));
    }
  }
  return sum;
}

}  // namespace

std::uint32_t ProbeLoadedEffectFile(const void* file) {
  using GetCount = std::uint32_t (*)(const void*);
  using GetName = const char16_t* (*)(const void*, std::uint32_t);
  const struct {
    GetCount count;
    GetName name;
  } kTables[] = {{res::GetTextureNameCount, res::GetTextureName},
                 {res::GetModelNameCount, res::GetModelName},
                 {res::GetTextureName2Count, res::GetTextureName2},
                 {res::GetSolutionNameCount, res::GetSolutionName}};
  std::uint32_t sum = 2166136261u;
  for (const auto& table : kTables) {
    for (std::uint32_t i = 0; i < table.count(file); ++i) sum = Mix(sum, ProbeText(table.name(file, i)));
  }
  sum = Mix(sum, static_cast<std::uint32_t>(res::GetPrerollFrameCount(file)));
  sum = Mix(sum, res::GetTotalLifetime(file));
  sum = Mix(sum, res::IsDepthSortEnabled(file) ? 1u : 0u);
  sum = Mix(sum, res::GetModeFlag(file));
  sum = Mix(sum, res::GetFrameLimit(file));
  sum = Mix(sum, ProbeUserData(res::GetUserDataArray(file)));
  // The root is read with the ControlNull layout directly, without a lookup by its type.
  return Mix(sum, ProbeRecord(res::GetRootNode(file), res::kControlNullLayout));
}

}  // namespace lm3::tools
