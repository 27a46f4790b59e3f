# Build helpers shared by every folder: one static library per source folder,
# one test program per test folder, one executable per program, all reusing a
# precompiled header so the suite stays quick to build on two cores.

set(BV_WARNINGS -Wall -Wextra)

# The precompiled headers: Qt Core plus the standard library for logic, Qt
# Widgets on top for windows. Targets reuse them instead of compiling their own.
add_library(bv_pch_core STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
target_link_libraries(bv_pch_core PUBLIC Qt6::Core)
target_compile_options(bv_pch_core PRIVATE ${BV_WARNINGS})
target_precompile_headers(bv_pch_core PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_core.h)

add_library(bv_pch_gui STATIC ${CMAKE_SOURCE_DIR}/cmake/pch_dummy.cpp)
target_link_libraries(bv_pch_gui PUBLIC Qt6::Widgets)
target_compile_options(bv_pch_gui PRIVATE ${BV_WARNINGS})
target_precompile_headers(bv_pch_gui PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch_gui.h)

option(BV_USE_PCH "Use precompiled headers" ON)

function(_bv_use_pch target kind)
  if(BV_USE_PCH)
    target_precompile_headers(${target} REUSE_FROM bv_pch_${kind})
  endif()
endfunction()

# bv_add_library(<name> [GUI] SOURCES ... [DEPS ...])
# The library is called bv_<name>; DEPS are linked publicly.
function(bv_add_library name)
  cmake_parse_arguments(A "GUI" "" "SOURCES;DEPS" ${ARGN})
  add_library(bv_${name} STATIC ${A_SOURCES})
  target_include_directories(bv_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(bv_${name} PUBLIC ${A_DEPS})
  if(A_GUI)
    target_link_libraries(bv_${name} PUBLIC Qt6::Widgets)
    _bv_use_pch(bv_${name} gui)
  else()
    target_link_libraries(bv_${name} PUBLIC Qt6::Core)
    _bv_use_pch(bv_${name} core)
  endif()
  target_compile_options(bv_${name} PRIVATE ${BV_WARNINGS})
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

# bv_add_test(<name> SOURCES ... [DEPS ...])
# One GoogleTest program per test folder, run by ctest as one test with a
# QApplication on the offscreen platform.
function(bv_add_test name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(test_${name} ${A_SOURCES})
  target_link_libraries(test_${name} PRIVATE ${A_DEPS} bv_testmain)
  target_compile_options(test_${name} PRIVATE ${BV_WARNINGS})
  set_target_properties(test_${name} PROPERTIES AUTOMOC ON
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  _bv_use_pch(test_${name} gui)
  add_test(NAME ${name} COMMAND test_${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;BV_BIN_DIR=${CMAKE_BINARY_DIR}/bin;BV_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    TIMEOUT 600)
endfunction()
