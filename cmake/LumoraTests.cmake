include(GoogleTest)

if(NOT LUMORA_TARGET STREQUAL "bench" AND NOT TARGET gtest)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# One test executable from every .cpp of the calling folder; each test case
# is registered with CTest on its own. LAYERS are linked as one group
# (lumora_link_layers), LIBS as they are.
function(lumora_test_folder target)
  cmake_parse_arguments(ARG "WHOLE_ON_WINDOWS" "" "LIBS;LAYERS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  if(LUMORA_TARGET STREQUAL "windows")
    set(test_main lumora_windows_test_main)
  else()
    set(test_main GTest::gtest_main)
  endif()
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock ${test_main})
  if(ARG_LAYERS)
    lumora_link_layers(${target} ${ARG_LAYERS})
  endif()
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  lumora_warnings(${target})
  if(LUMORA_TARGET STREQUAL "windows" AND ARG_WHOLE_ON_WINDOWS)
    # Many small cases: one Wine process for the whole executable.
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES TIMEOUT 300)
  else()
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 120
      PROPERTIES TIMEOUT 300)
  endif()
endfunction()
