/*
 * Patches a user-data array in place, turning its stored offsets into pointers, and reads it
 * through accessors. RelocateUserDataArray must run before the accessors that follow a pointer,
 * and only once, since it adds the bases to the slots themselves. It relocates the element
 * pointer, then walks the elements, whose type words decide what each value slot holds.
 */
#include "core/user_data.h"

#include <cstring>

#include "core/record_field.h"
#include "core/relocated_pointer.h"

namespace lm3::res {
namespace {

constexpr std::uint32_t kCountAt = 0;
constexpr std::uint32_t kElementsAt = 4;
constexpr std::uint32_t kNameAt = 0;
constexpr std::uint32_t kTypeAt = 4;
constexpr std::uint32_t kValueAt = 8;

// Names and string values are offsets from the string base; vector and colour values are offsets
// from the data base.
void RelocateElement(std::uint8_t* element, std::uint32_t dataBase, std::uint32_t stringBase) {
  RelocateOffsetSlot(element + kNameAt, stringBase);
  std::uint8_t* value = element + kValueAt;
  switch (LoadU32(element, kTypeAt)) {
    case UserDataElementTypeConst_String:
      AddBaseToSlot(value, stringBase);
      break;
    case UserDataElementTypeConst_Vector:
    case UserDataElementTypeConst_Color:
      AddBaseToSlot(value, dataBase);
      break;
    // The whole word is tested, so a stored 256, whose first byte is 0 in little-endian order,
    // still becomes true.
    case UserDataElementTypeConst_Bool:
      // Only the first byte is rewritten; the other three keep their bytes.
      value[0] = LoadU32(value, 0) != 0 ? 1 : 0;
      break;
    // Other types, such as integers and floats, hold the value in the slot itself, so no base is
    // added.
    default:
      break;
  }
}

}  // namespace

std::uint32_t GetUserDataCount(const UserDataArray* array) { return LoadU32(array, kCountAt); }

const UserDataElement* GetUserDataElements(const UserDataArray* array) {
  return ReadRelocatedPointer<UserDataElement>(MemberAt<std::uint8_t>(array, kElementsAt));
}

// The caller keeps i below GetUserDataCount; the index is used as given.
const UserDataElement* GetUserDataElement(const UserDataArray* array, std::uint32_t i) {
  return MemberAt<UserDataElement>(GetUserDataElements(array), i * kUserDataElementSize);
}

const char16_t* GetUserDataName(const UserDataElement* element) {
  return ReadRelocatedPointer<char16_t>(MemberAt<std::uint8_t>(element, kNameAt));
}

UserDataElementTypeConst GetUserDataType(const UserDataElement* element) {
  return static_cast<UserDataElementTypeConst>(LoadU32(element, kTypeAt));
}

// The value accessors read the same slot without looking at the type, so callers check
// GetUserDataType first.
std::int32_t GetUserDataInt(const UserDataElement* element) { return LoadI32(element, kValueAt); }
float GetUserDataFloat(const UserDataElement* element) { return LoadF32(element, kValueAt); }

const char16_t* GetUserDataString(const UserDataElement* element) {
  return ReadRelocatedPointer<char16_t>(MemberAt<std::uint8_t>(element, kValueAt));
}

const float* GetUserDataVector(const UserDataElement* element) {
  return ReadRelocatedPointer<float>(MemberAt<std::uint8_t>(element, kValueAt));
}

const float* GetUserDataColor(const UserDataElement* element) {
  return ReadRelocatedPointer<float>(MemberAt<std::uint8_t>(element, kValueAt));
}

bool GetUserDataBool(const UserDataElement* element) { return LoadFlag(element, kValueAt); }

void RelocateUserDataArray(UserDataArray* array, std::uint32_t dataBase, std::uint32_t stringBase) {
  auto* bytes = reinterpret_cast<std::uint8_t*>(array);
  RelocateOffsetSlot(bytes + kElementsAt, dataBase);
  // This reads the slot relocated just above, so the order matters.
  std::uint8_t* elements = ReadRelocatedPointerForUpdate<std::uint8_t>(bytes + kElementsAt);
  if (elements == nullptr) return;  // stored none: no elements, whatever the count says
  const std::uint32_t count = LoadU32(bytes, kCountAt);
  for (std::uint32_t i = 0; i < count; ++i) {
    RelocateElement(elements + i * kUserDataElementSize, dataBase, stringBase);
  }
}

}  // namespace lm3::res
