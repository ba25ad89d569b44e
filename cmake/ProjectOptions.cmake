# Compiler settings shared by every target of the project.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "" FORCE)
endif()

option(POLYDRA_BUILD_TESTS "Build the tests" ON)
option(POLYDRA_BUILD_BENCH "Build the benchmarks" ON)
option(POLYDRA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(POLYDRA_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
option(POLYDRA_WERROR "Treat warnings as errors" ON)

# The geometry must come out bit for bit: no fused multiply-add, no fast math.
add_compile_options(-ffp-contract=off -fno-fast-math)
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wcast-align -Wformat=2
                    $<$<COMPILE_LANGUAGE:CXX>:-Wnon-virtual-dtor>
                    $<$<COMPILE_LANGUAGE:CXX>:-Woverloaded-virtual>)
if(POLYDRA_WERROR)
  add_compile_options(-Werror)
endif()

# Release builds (the installed program, the Debian package, the benchmarks)
# inline across files. Development and test builds leave it out, so that a
# one-file change relinks in seconds.
option(POLYDRA_LTO "Link-time optimisation in Release builds" ON)
if(POLYDRA_LTO AND CMAKE_BUILD_TYPE STREQUAL "Release"
   AND NOT POLYDRA_SANITIZE AND NOT POLYDRA_FUZZ)
  include(CheckIPOSupported)
  check_ipo_supported(RESULT polydra_ipo OUTPUT polydra_ipo_why LANGUAGES CXX)
  if(polydra_ipo)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
  else()
    message(STATUS "Link-time optimisation not available: ${polydra_ipo_why}")
  endif()
endif()

# Debug builds link with gold where it is there: relinking the test programs
# after a one-file change takes about half the time of the default linker.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND NOT POLYDRA_FUZZ)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=gold polydra_has_gold)
  if(polydra_has_gold)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

if(POLYDRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

if(POLYDRA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "POLYDRA_FUZZ needs clang (CXX=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Headers are included by their path from the repository root.
include_directories(${PROJECT_SOURCE_DIR})

# Programs, tests and benchmarks all land in build*/bin.
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
