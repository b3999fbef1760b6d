# The project's shader tools (tools/shader_asm) built for the build machine,
# not cross-compiled, in a sub-build, for the build steps that write compiled
# shaders. Like every build of the project it is 32-bit: the records the
# tools share with the renderer are laid out for 32-bit pointers. Include it where a writer is run; LUMORA_SHADER_ASM_HOST_DIR is the
# folder of the writers, and the target shader_asm_host builds them.
include(ExternalProject)
set(LUMORA_SHADER_ASM_HOST_DIR ${CMAKE_BINARY_DIR}/shader_asm_host)
if(NOT TARGET shader_asm_host)
  ExternalProject_Add(shader_asm_host
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tools/shader_asm
    BINARY_DIR ${LUMORA_SHADER_ASM_HOST_DIR}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-m32
    BUILD_COMMAND ${CMAKE_COMMAND} --build . --target write_presentation_shaders write_effect_shaders
    INSTALL_COMMAND ""
    BUILD_ALWAYS TRUE
    BUILD_BYPRODUCTS
      ${LUMORA_SHADER_ASM_HOST_DIR}/write_presentation_shaders
      ${LUMORA_SHADER_ASM_HOST_DIR}/write_effect_shaders)
endif()
