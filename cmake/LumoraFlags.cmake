# Flags shared by every build. Float results must match bit for bit across
# builds, so arithmetic is strict IEEE single precision on SSE2 with no
# contraction.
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

# The layers link one way: each library links only the layers below it
# (core, sim, render, render/d3d, plugin/d3d, plugin). A lower layer reaches
# a higher one through declarations in its own interface headers that the
# higher layer defines (core/render_services.h, sim/emitter_draw_entries.h,
# plugin/d3d/host_services.h), so a program links the layers it uses as one
# group, which the linker scans until those calls are resolved. The list
# names the layers and any stand-ins a test links in place of a higher one.
function(lumora_link_layers target)
  list(JOIN ARGN "," layers)
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${layers}>")
endfunction()

# The platform-free runtime's layers, and every layer of the plug-in.
set(LUMORA_RUNTIME_LAYERS lumora_core lumora_sim lumora_render)
set(LUMORA_PLUGIN_LAYERS lumora_plugin lumora_plugin_d3d lumora_plugin_adapters ${LUMORA_RUNTIME_LAYERS}
    lumora_render_d3d)
