# Build helpers shared by every folder: one static library per source folder,
# one test program per test folder, one executable per program, all reusing a
# precompiled header so the suite stays quick to build on two cores.

set(BV_WARNINGS -Wall -Wextra)

option(BV_USE_PCH "Use precompiled headers" ON)
option(BV_SANITIZE "Build every target with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
# Test programs are built for a quick build, not for speed: no optimisation
# and line tables only, which keeps their links short. Libraries keep the
# build type.
set(BV_TEST_OPTIONS -O0 -g1 CACHE STRING "Compile options of the test programs, after the build type's")

# Links take seconds with lld or gold against ten with the default linker, and
# every test program links most of the libraries.
option(BV_FAST_LINKER "Link with lld, or gold, when the compiler can" ON)
if(BV_FAST_LINKER)
  include(CheckLinkerFlag)
  foreach(ld lld gold)
    check_linker_flag(CXX -fuse-ld=${ld} BV_HAS_LINKER_${ld})
    if(BV_HAS_LINKER_${ld})
      add_link_options(-fuse-ld=${ld})
      break()
    endif()
  endforeach()
endif()

# A build for fuzzing: the sanitizers, and every library instrumented for
# libFuzzer's coverage (Clang's; the fuzz targets link its driver).
option(BV_FUZZ "Build for fuzzing with libFuzzer (Clang), with the sanitizers" OFF)
if(BV_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "BV_FUZZ needs Clang (libFuzzer)")
  endif()
  set(BV_SANITIZE ON CACHE BOOL "" FORCE)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(BV_SANITIZE)
  # Any report fails the program, so a test cannot pass over one.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # What every test program runs with: the named leaks that are Qt's own,
  # and a stack with each report of undefined behaviour. intercept_tls_get_addr=0:
  # this runtime takes a thread-local block that a library loaded at run time
  # (libjpeg, under Qt's image and PDF writers) gets from malloc at 16 bytes
  # past a page for an old glibc's block with a header, reads a range from the
  # 16 bytes before it and, at exit, LeakSanitizer's tracer dies scanning it
  # ("Tracer caught signal 11"). Any other such block it leaves unscanned
  # anyway.
  # A test that sets ASAN_OPTIONS of its own starts from BV_ASAN_OPTIONS.
  set(BV_ASAN_OPTIONS intercept_tls_get_addr=0)
  set(BV_SANITIZER_ENV
    ASAN_OPTIONS=${BV_ASAN_OPTIONS}
    LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0
    UBSAN_OPTIONS=print_stacktrace=1)
endif()

# Options of every test program. Qt's test library defines the test's own
# folders, which differ per program; qtestcase.h tests them, so they would
# make the shared precompiled header unusable. No test uses QFINDTESTDATA.
set(_bv_test_options ${BV_WARNINGS} ${BV_TEST_OPTIONS} -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
# GoogleTest's checks are made to stand alone after an unbraced if (their
# own guard takes the else); GCC warns of every such if all the same.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND _bv_test_options -Wno-dangling-else)
endif()

# The precompiled headers: Qt Core plus the standard library for logic, Qt
# Widgets on top for windows and programs, the test frameworks on top for
# tests. Targets reuse them instead of compiling their own.
if(BV_USE_PCH)
  add_library(bv_pch_core STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
  target_link_libraries(bv_pch_core PUBLIC Qt6::Core)
  target_compile_options(bv_pch_core PRIVATE ${BV_WARNINGS})
  target_precompile_headers(bv_pch_core PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_core.h)

  add_library(bv_pch_gui STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
  target_link_libraries(bv_pch_gui PUBLIC Qt6::Widgets)
  target_compile_options(bv_pch_gui PRIVATE ${BV_WARNINGS})
  target_precompile_headers(bv_pch_gui PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_gui.h)

  add_library(bv_pch_test STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
  # Qt Network too: qtest.h tests QT_NETWORK_LIB, so every test program defines it.
  target_link_libraries(bv_pch_test PUBLIC Qt6::Widgets Qt6::Network Qt6::Test GTest::gtest GTest::gmock)
  target_compile_options(bv_pch_test PRIVATE ${_bv_test_options})
  target_precompile_headers(bv_pch_test PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_test.h)
endif()

# BV_HOT_LIBRARIES: libraries compiled with BV_HOT_OPTIONS on top of the build
# type's flags. CI compiles everything else without optimisation (the
# optimiser is most of its compile time) and keeps these few optimised: the
# tests spend their time in them (the countries index every window builds,
# the database layer, the map generator, the modem). They reuse precompiled
# headers built with the same options: a header built otherwise is refused.
set(BV_HOT_LIBRARIES "" CACHE STRING "Libraries (names without bv_) compiled with BV_HOT_OPTIONS")
set(BV_HOT_OPTIONS -O2 CACHE STRING "Compile options of the libraries of BV_HOT_LIBRARIES")
if(BV_USE_PCH AND BV_HOT_LIBRARIES)
  foreach(kind core gui)
    add_library(bv_pch_${kind}_hot STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
    target_compile_options(bv_pch_${kind}_hot PRIVATE ${BV_WARNINGS} ${BV_HOT_OPTIONS})
    target_precompile_headers(bv_pch_${kind}_hot PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_${kind}.h)
  endforeach()
  target_link_libraries(bv_pch_core_hot PUBLIC Qt6::Core)
  target_link_libraries(bv_pch_gui_hot PUBLIC Qt6::Widgets)
endif()

function(_bv_use_pch target kind)
  if(BV_USE_PCH)
    target_precompile_headers(${target} REUSE_FROM bv_pch_${kind})
  endif()
endfunction()

# Compile options and precompiled header of a target that is part of the tests
# (test programs and their shared main).
function(bv_test_target target)
  target_compile_options(${target} PRIVATE ${_bv_test_options})
  _bv_use_pch(${target} test)
endfunction()

# bv_add_library(<name> [GUI] SOURCES ... [DEPS ...])
# The library is called bv_<name>; DEPS are linked publicly.
function(bv_add_library name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;DEPS" ${ARGN})
  add_library(bv_${name} STATIC ${A_SOURCES})
  target_include_directories(bv_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(bv_${name} PUBLIC ${A_DEPS})
  set(pch core)
  if(A_GUI)
    set(pch gui)
    target_link_libraries(bv_${name} PUBLIC Qt6::Widgets)
  else()
    target_link_libraries(bv_${name} PUBLIC Qt6::Core)
  endif()
  target_compile_options(bv_${name} PRIVATE ${BV_WARNINGS})
  if(name IN_LIST BV_HOT_LIBRARIES)
    set(pch ${pch}_hot)
    target_compile_options(bv_${name} PRIVATE ${BV_HOT_OPTIONS})
  endif()
  _bv_use_pch(bv_${name} ${pch})
  set_target_properties(bv_${name} PROPERTIES AUTOMOC ON)
endfunction()

# The file version of a program, embedded as a marker that platform/files reads
# back from the executable (ELF files carry no version resource).
function(_bv_embed_version target)
  set(src ${CMAKE_BINARY_DIR}/generated/${target}_version.cpp)
  file(WRITE ${src}.in
"// Generated: the file version of ${target}.\n\
extern \"C\" __attribute__((used, visibility(\"default\"))) const char bv_file_version_${target}[] =\n\
    \"\\001BVFILEVERSION:${BV_VERSION}\\001\";\n")
  configure_file(${src}.in ${src} COPYONLY)
  target_sources(${target} PRIVATE ${src})
  target_compile_definitions(${target} PRIVATE BV_FILE_VERSION="${BV_VERSION}")
endfunction()

# bv_add_program(<Name> [GUI] SOURCES ... [DEPS ...])
# Programs land together in <build>/bin, where they find each other.
function(bv_add_program name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} Qt6::Widgets)
  target_compile_options(${name} PRIVATE ${BV_WARNINGS})
  set_target_properties(${name} PROPERTIES AUTOMOC ON
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  _bv_use_pch(${name} gui)
  _bv_embed_version(${name})
endfunction()

# bv_sanitizer_env(<test> [VAR=value ...]): a test added by hand, with an
# environment of its own, takes the sanitizer build's variables too.
function(bv_sanitizer_env test)
  if(BV_SANITIZE)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${BV_SANITIZER_ENV} ${ARGN})
  endif()
endfunction()

# bv_add_test(<name> SOURCES ... [DEPS ...] [PLATFORM <qpa>] [SANITIZER_ENV ...])
# One GoogleTest program per test folder, with a QApplication on the offscreen
# platform (PLATFORM gives it options, such as a screen of another size). ctest runs each test case in a process of its own, so the cases of
# one long folder spread over every core; the cases are listed when ctest
# starts, not at build time. SANITIZER_ENV: more variables of the sanitizer build.
include(GoogleTest)
function(bv_add_test name)
  cmake_parse_arguments(A "" "PLATFORM" "SOURCES;DEPS;SANITIZER_ENV" ${ARGN})
  if(NOT A_PLATFORM)
    set(A_PLATFORM offscreen)
  endif()
  add_executable(test_${name} ${A_SOURCES})
  target_link_libraries(test_${name} PRIVATE ${A_DEPS} bv_testmain)
  set_target_properties(test_${name} PROPERTIES AUTOMOC ON
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  bv_test_target(test_${name})
  set(env QT_QPA_PLATFORM=${A_PLATFORM} BV_BIN_DIR=${CMAKE_BINARY_DIR}/bin BV_SOURCE_DIR=${CMAKE_SOURCE_DIR})
  if(BV_SANITIZE)
    list(APPEND env ${BV_SANITIZER_ENV} ${A_SANITIZER_ENV})
  endif()
  # NO_PRETTY_VALUES: a case is named as GoogleTest names it (its suite's
  # name generator), never after a print of its parameter, which may hold
  # pointers and change from run to run.
  gtest_discover_tests(test_${name}
    TEST_PREFIX ${name}.
    TEST_LIST test_${name}_cases
    NO_PRETTY_VALUES
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120)
  # The discovered cases get their properties from a file ctest reads after
  # listing them: PROPERTIES cannot carry a list such as ENVIRONMENT.
  set(props ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_properties.cmake)
  file(GENERATE OUTPUT ${props} CONTENT
"if(test_${name}_cases)
  set_tests_properties(\${test_${name}_cases} PROPERTIES ENVIRONMENT [==[${env}]==] TIMEOUT 600)
  set(costs \"$<TARGET_PROPERTY:test_${name},BV_TEST_COSTS>\")
  while(costs)
    list(POP_FRONT costs case cost)
    list(FIND test_${name}_cases \"${name}.\${case}\" found)
    if(found GREATER -1)
      set_tests_properties(\"${name}.\${case}\" PROPERTIES COST \${cost})
    else()
      message(WARNING \"bv_test_cost: ${name} has no case \${case}\")
    endif()
  endwhile()
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props})
endfunction()

# bv_test_cost(<name> <case> <seconds> [<case> <seconds>]...): the long cases of
# test program <name>, with about the seconds each takes in CI's sanitized
# build. ctest starts the costliest first, so no long case is left to run
# alone at the end (without a record of earlier runs every case costs the same).
function(bv_test_cost name)
  set_property(TARGET test_${name} APPEND PROPERTY BV_TEST_COSTS ${ARGN})
endfunction()
