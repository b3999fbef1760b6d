/*
 * Formats what an effect file records about itself into short text lines and hands them one at a
 * time to ManagerServices::WriteDebugLine. The two public functions read through the res accessors
 * and keep nothing between calls, so neither depends on the other. WriteUserData goes through the
 * element array in index order, and WriteValue picks the printf format from the element's type
 * tag. The text passes through WriteLine, whose stack buffer sets the length limit.
 */
#include "plugin/adapters/load_report.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "core/effect_file.h"
#include "core/enumerations.h"
#include "core/user_data.h"
#include "plugin/adapters/manager_services.h"

namespace lm3 {
namespace {

constexpr int kLineBytes = 260;

#if defined(__GNUC__)
__attribute__((format(printf, 2, 3)))
#endif
void WriteLine(ManagerServices& services, const char* format, ...) {
  // vsnprintf terminates the text even when it cuts it, and a cut takes the line feed too. "Value
  // : " uses 8 of the 259 usable characters, so 250 characters of text still fit with their line
  // feed and 251 do not.
  char line[kLineBytes];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(line, sizeof line, format, arguments);
  va_end(arguments);
  services.WriteDebugLine(line);
}

// A name the file stored as none shows as empty text.
std::string NarrowName(ManagerServices& services, const char16_t* text) {
  return text != nullptr ? services.Narrow(text) : std::string();
}

void WriteValue(ManagerServices& services, const res::UserDataElement* element) {
  switch (res::GetUserDataType(element)) {
    case UserDataElementTypeConst_Int:
      WriteLine(services, "Value : %d\n", static_cast<int>(res::GetUserDataInt(element)));
      return;
    case UserDataElementTypeConst_Float:
      WriteLine(services, "Value : %f\n", static_cast<double>(res::GetUserDataFloat(element)));
      return;
    case UserDataElementTypeConst_String:
      // The temporary string from Narrow lives until the end of the statement, so the pointer from
      // c_str() is valid while WriteLine formats it.
      WriteLine(services, "Value : %s\n", services.Narrow(res::GetUserDataString(element)).c_str());
      return;
    case UserDataElementTypeConst_Vector: {
      const float* v = res::GetUserDataVector(element);
      WriteLine(services, "Value : %f,%f,%f\n", static_cast<double>(v[0]),
                static_cast<double>(v[1]), static_cast<double>(v[2]));
      return;
    }
    case UserDataElementTypeConst_Color: {
      const float* c = res::GetUserDataColor(element);
      WriteLine(services, "Value : %f,%f,%f,%f\n", static_cast<double>(c[0]),
                static_cast<double>(c[1]), static_cast<double>(c[2]), static_cast<double>(c[3]));
      return;
    }
    case UserDataElementTypeConst_Bool:
      WriteLine(services, "Value : %s\n", res::GetUserDataBool(element) ? "true" : "false");
      return;
  }
  // Each case above returns, so only a type tag outside those six gets here.
  WriteLine(services, "unknown type\n");
}

}  // namespace

void WriteTotalLifetime(const void* file, ManagerServices& services) {
  WriteLine(services, "Total_lifetime  : %d\n", static_cast<int>(res::GetTotalLifetime(file)));
}

void WriteUserData(const void* file, ManagerServices& services) {
  WriteLine(services, "\n\n----------------------------\n");
  const res::UserDataArray* array = res::GetUserDataArray(file);
  for (std::uint32_t i = 0; i < res::GetUserDataCount(array); ++i) {
    const res::UserDataElement* element = res::GetUserDataElement(array, i);
    WriteLine(services, "Type  : %s\n", ToText(res::GetUserDataType(element)));
    WriteLine(services, "Name  : %s\n", NarrowName(services, res::GetUserDataName(element)).c_str());
    WriteValue(services, element);
    WriteLine(services, "\n");
  }
}

}  // namespace lm3
