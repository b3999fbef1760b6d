#pragma once

// User data: the effect's own array (header word 24) and the array of every
// emitter record share one layout. `UserDataArray` is 8 bytes (u32 Count,
// address of the first element); each `UserDataElement` is 12 bytes (name,
// UserDataElementTypeConst type, 4-byte value).

#include <cstdint>

#include "core/enumerations.h"

namespace lm3::res {

struct UserDataArray;
struct UserDataElement;

constexpr std::uint32_t kUserDataArraySize = 8;
constexpr std::uint32_t kUserDataElementSize = 12;

std::uint32_t GetUserDataCount(const UserDataArray* array);
// Null when the file stored none.
const UserDataElement* GetUserDataElements(const UserDataArray* array);
// Element i of the array; the caller passes i below the count.
const UserDataElement* GetUserDataElement(const UserDataArray* array, std::uint32_t i);

// Null when the file stored none.
const char16_t* GetUserDataName(const UserDataElement* element);
// The stored type; a value outside UserDataElementTypeConst has no defined value.
UserDataElementTypeConst GetUserDataType(const UserDataElement* element);
std::int32_t GetUserDataInt(const UserDataElement* element);
float GetUserDataFloat(const UserDataElement* element);
const char16_t* GetUserDataString(const UserDataElement* element);
// Three floats x, y, z.
const float* GetUserDataVector(const UserDataElement* element);
// Four floats r, g, b, a.
const float* GetUserDataColor(const UserDataElement* element);
bool GetUserDataBool(const UserDataElement* element);

// Relocates one array in place: the element pointer, then each element's name
// and, by type, its value. Only for arrays of a validated file.
void RelocateUserDataArray(UserDataArray* array, std::uint32_t dataBase, std::uint32_t stringBase);

}  // namespace lm3::res
