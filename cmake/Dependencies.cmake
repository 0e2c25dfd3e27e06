# The Debian libraries the project uses (installed by scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
# libpq: the game server's PostgreSQL store (loaded when first used, see LIBPQ::headers below).
pkg_check_modules(LIBPQ REQUIRED IMPORTED_TARGET libpq)
# Asio and Beast (header-only) carry the game server's HTTP side.
find_package(Boost 1.74 REQUIRED)
find_package(glm REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# SDL2's, SDL2_ttf's and libpq's headers without their libraries (SDL2::headers,
# SDL2_TTF::headers, LIBPQ::headers): the engine and the server load those when first used
# (engine/base/SharedLibrary.h), so no program is linked against them.
foreach(lib SDL2 SDL2_TTF LIBPQ)
  add_library(${lib}::headers INTERFACE IMPORTED)
  set_target_properties(${lib}::headers PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "$<TARGET_PROPERTY:PkgConfig::${lib},INTERFACE_INCLUDE_DIRECTORIES>"
    INTERFACE_COMPILE_OPTIONS "$<TARGET_PROPERTY:PkgConfig::${lib},INTERFACE_COMPILE_OPTIONS>")
endforeach()
pkg_check_modules(GMP REQUIRED IMPORTED_TARGET gmp)
if(HALVORNIX_TESTS)
  find_package(GTest REQUIRED)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
endif()
if(HALVORNIX_BENCH)
  find_package(benchmark REQUIRED)
endif()
# stb is header-only under /usr/include/stb.
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
