// Basic types of the host's plug-in interface, shared by the host and every
// plug-in. All calls across the interface use one explicit calling
// convention, so the binary interface does not depend on compiler defaults.
#pragma once

#include <cstdint>

// Every method of a host interface and every exported host function.
#define TJS_INTF_METHOD __stdcall

using tjs_int = int32_t;
using tjs_uint = uint32_t;
using tjs_int32 = int32_t;
using tjs_uint32 = uint32_t;
using tjs_int64 = int64_t;
using tjs_uint64 = uint64_t;
using tjs_real = double;

// Script text is UTF-16. On Windows wchar_t is 16 bits, which the Win32
// wide-character functions rely on too; never assume a 32-bit wchar_t.
using tjs_char = wchar_t;
static_assert(sizeof(tjs_char) == 2, "script text is UTF-16");

// Results of host interface calls. Negative values are errors, which the
// host turns into script exceptions.
using tjs_error = tjs_int32;
constexpr tjs_error kTjsOk = 0;
constexpr tjs_error kTjsFailed = -1;
constexpr tjs_error kTjsMemberNotFound = -1001;
constexpr tjs_error kTjsNotImplemented = -1002;
constexpr tjs_error kTjsInvalidParameter = -1003;
constexpr tjs_error kTjsTooFewArguments = -1004;
constexpr tjs_error kTjsInvalidType = -1005;
constexpr tjs_error kTjsInvalidObject = -1006;
constexpr tjs_error kTjsAccessDenied = -1007;
constexpr tjs_error kTjsNativeClassMismatch = -1008;

inline bool TjsFailed(tjs_error code) { return code < 0; }

// The two answers of iTJSDispatch2::IsValid (any non-zero answer is "valid").
constexpr tjs_error kTjsValid = 1;
constexpr tjs_error kTjsNotValid = 0;

// Member-access flags.
constexpr tjs_uint32 kTjsMemberMustExist = 0x200;  // a missing member is an error, not void

// Native-instance operations (iTJSDispatch2::NativeInstanceSupport).
constexpr tjs_uint32 kTjsNisRegister = 1;
constexpr tjs_uint32 kTjsNisGetInstance = 2;
