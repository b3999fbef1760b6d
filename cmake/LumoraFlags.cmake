# Flags shared by every build. Float results are specified bit for bit, so
# arithmetic is strict IEEE single precision on SSE2 with no contraction.
add_compile_options(-msse2 -mfpmath=sse -ffp-contract=off -fno-fast-math)

if(LUMORA_TARGET STREQUAL "windows")
  add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX)
  # One shared libgcc/libstdc++ for the host, the plug-in and the tests, so
  # C++ exceptions unwind across the module boundary.
  add_link_options(-shared-libgcc)
else()
  # The effect file holds 32-bit addresses in 32-bit slots: every build is 32-bit.
  add_compile_options(-m32)
  add_link_options(-m32)
endif()

if(LUMORA_TARGET STREQUAL "native")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(LUMORA_TARGET STREQUAL "fuzz")
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                      -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings for the project's own targets (not for third-party code).
function(lumora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(LUMORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# A static library from every .cpp of a folder; the repository root is the
# include root ("core/effect_file.h"). DEPS are linked publicly.
function(lumora_folder_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    lumora_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
