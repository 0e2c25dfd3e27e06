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
    # GCC 12 at -O3 reports overlapping copies inside std::string that cannot happen (GCC bug
    # 105329), in whichever translation unit its inlining happens to reach; that check is off
    # for the compilers that have the bug.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-restrict)
    endif()
  endif()
endfunction()

# halvornix_library(NAME SOURCES ... DEPS ...): a static library of our own code.
# Its headers are included from the repository root ("engine/scene/GameObject.h").
function(halvornix_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  set_property(GLOBAL APPEND PROPERTY HALVORNIX_LIBRARIES ${name})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  halvornix_warnings(${name})
endfunction()

# halvornix_test(NAME SOURCES ... DEPS ... [LABELS ...] [TIMEOUT S]): a GoogleTest program
# registered with CTest, each test with the labels (e.g. "long") and the time-out (600 s).
function(halvornix_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 600)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    HALVORNIX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    HALVORNIX_BIN_DIR="${HALVORNIX_BIN_DIR}"
    HALVORNIX_ASSETS_DIR="${HALVORNIX_ASSETS_DIR}")
  halvornix_warnings(${name})
  set(properties TIMEOUT ${ARG_TIMEOUT})
  if(ARG_LABELS)
    list(APPEND properties LABELS "${ARG_LABELS}")
  endif()
  gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60
                       PROPERTIES ${properties})
endfunction()

# halvornix_copy_bundle(TARGET <target> BUNDLE <bundle> WHAT <text>): a target (built by
# default) that copies every <Name>.json of the calling folder to
# ${HALVORNIX_ASSETS_DIR}/bundles/<bundle>/, each file as it changes.
function(halvornix_copy_bundle)
  cmake_parse_arguments(ARG "" "TARGET;BUNDLE;WHAT" "" ${ARGN})
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.json)
  set(dir ${HALVORNIX_ASSETS_DIR}/bundles/${ARG_BUNDLE})
  set(outputs)
  foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    add_custom_command(OUTPUT ${dir}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${CMAKE_COMMAND} -E copy ${file} ${dir}/${name}
      DEPENDS ${file}
      COMMENT "Copying ${ARG_WHAT} ${name}"
      VERBATIM)
    list(APPEND outputs ${dir}/${name})
  endforeach()
  add_custom_target(${ARG_TARGET} ALL DEPENDS ${outputs})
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

# The game layer (world/ workers/ tasks/ economy/ spots/ ui/ merge/ progression/ net/ platform/
# and the start-up in core/) is one library, `game`: its subsystems call each other freely.
# halvornix_game_sources(SOURCES ... DEPS ...) adds a folder's sources and the libraries below
# the game layer that they use.
function(halvornix_game_sources)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(paths)
  foreach(src IN LISTS ARG_SOURCES)
    list(APPEND paths ${CMAKE_CURRENT_SOURCE_DIR}/${src})
  endforeach()
  target_sources(game PRIVATE ${paths})
  if(ARG_DEPS)
    target_link_libraries(game PUBLIC ${ARG_DEPS})
  endif()
endfunction()

# Fails the configure step when a library of a lower layer links one of a higher layer (the
# include check in scripts/check-layers keeps the headers in line; this keeps the links).
# Layers by the folder a target is declared in: engine/ < core (foundations) < data/ < game;
# the server stands beside the game on the first three.
function(halvornix_layer_of target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${dir})
  if(target STREQUAL "game")
    set(${out} 4 PARENT_SCOPE)
  elseif(rel MATCHES "^engine(/|$)")
    set(${out} 1 PARENT_SCOPE)
  elseif(target STREQUAL "core" OR target STREQUAL "core_bundlenames")
    set(${out} 2 PARENT_SCOPE)
  elseif(rel MATCHES "^data(/|$)")
    set(${out} 3 PARENT_SCOPE)
  elseif(rel MATCHES "^server(/|$)")
    set(${out} 5 PARENT_SCOPE)
  else()
    set(${out} 0 PARENT_SCOPE)
  endif()
endfunction()

# The libraries a target links directly (our own, not imported ones).
function(halvornix_own_deps target out)
  set(result)
  get_target_property(deps ${target} LINK_LIBRARIES)
  if(deps)
    foreach(dep IN LISTS deps)
      if(TARGET ${dep})
        get_target_property(imported ${dep} IMPORTED)
        if(NOT imported)
          list(APPEND result ${dep})
        endif()
      endif()
    endforeach()
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(halvornix_check_link_layers)
  get_property(targets GLOBAL PROPERTY HALVORNIX_LIBRARIES)
  # No library reaches itself through what it links.
  foreach(target IN LISTS targets)
    halvornix_own_deps(${target} queue)
    set(seen)
    while(queue)
      list(POP_FRONT queue dep)
      if(dep STREQUAL target)
        message(FATAL_ERROR "layering: library ${target} links itself through its dependencies")
      endif()
      if(NOT dep IN_LIST seen)
        list(APPEND seen ${dep})
        halvornix_own_deps(${dep} more)
        list(APPEND queue ${more})
      endif()
    endwhile()
  endforeach()
  foreach(target IN LISTS targets)
    halvornix_layer_of(${target} layer)
    if(layer EQUAL 0)
      continue()
    endif()
    get_target_property(deps ${target} LINK_LIBRARIES)
    if(NOT deps)
      continue()
    endif()
    foreach(dep IN LISTS deps)
      if(NOT TARGET ${dep})
        continue()
      endif()
      get_target_property(imported ${dep} IMPORTED)
      if(imported)
        continue()
      endif()
      halvornix_layer_of(${dep} dep_layer)
      if(dep_layer EQUAL 0)
        continue()
      endif()
      # The server (5) may use engine, foundations and data (1-3), never the game (4).
      if(layer EQUAL 5)
        set(bad FALSE)
        if(dep_layer EQUAL 4)
          set(bad TRUE)
        endif()
      elseif(dep_layer GREATER layer)
        set(bad TRUE)
      else()
        set(bad FALSE)
      endif()
      if(bad)
        message(FATAL_ERROR "layering: library ${target} links ${dep}, which sits in a higher layer")
      endif()
    endforeach()
  endforeach()
endfunction()
