# Helpers shared by every folder's CMakeLists.txt.

# Adds every folder below ROOT (ROOT itself included) that holds a CMakeLists.txt,
# without descending into a folder that was added (it adds its own children).
function(halvornix_add_tree root)
  set(dir ${CMAKE_SOURCE_DIR}/${root})
  if(NOT IS_DIRECTORY ${dir})
    return()
  endif()
  if(EXISTS ${dir}/CMakeLists.txt)
    add_subdirectory(${dir} ${CMAKE_BINARY_DIR}/${root})
    return()
  endif()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR} ${dir}/*)
  list(SORT children)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${child})
      halvornix_add_tree(${child})
    endif()
  endforeach()
endfunction()

# Warnings for our own targets.
function(halvornix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(HALVORNIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# halvornix_library(NAME SOURCES ... DEPS ...): a static library of our own code.
# Its headers are included from the repository root ("engine/scene/GameObject.h").
function(halvornix_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  halvornix_warnings(${name})
endfunction()

# halvornix_test(NAME SOURCES ... DEPS ...): a GoogleTest program registered with CTest.
function(halvornix_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    HALVORNIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    HALVORNIX_BIN_DIR="${HALVORNIX_BIN_DIR}"
    HALVORNIX_ASSETS_DIR="${HALVORNIX_ASSETS_DIR}")
  halvornix_warnings(${name})
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()

# halvornix_bench(NAME SOURCES ... DEPS ...): a Google Benchmark program (run on demand).
function(halvornix_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE
    HALVORNIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}" HALVORNIX_ASSETS_DIR="${HALVORNIX_ASSETS_DIR}")
  halvornix_warnings(${name})
endfunction()
