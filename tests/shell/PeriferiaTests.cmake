# Tests of the received cluster lines, the channel server and the drive scan;
# EntornoPruebas sets the surroundings of every test of the program.
set(BV_SHELL_PERIFERIA_TESTS
  EntornoPruebas.cpp
  LineasClusterTest.cpp
  ReproductorAudioTest.cpp
  UnidadesCdTest.cpp
)

# The other end of the channel tests, in a process of its own beside the test program.
add_executable(shell_cliente_canal ClienteCanal.cpp)
target_link_libraries(shell_cliente_canal PRIVATE bv_platform_channel)
target_compile_options(shell_cliente_canal PRIVATE ${BV_WARNINGS})
set_target_properties(shell_cliente_canal PROPERTIES AUTOMOC ON
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
if(BV_USE_PCH)
  target_precompile_headers(shell_cliente_canal REUSE_FROM bv_pch_core)
endif()
# The channel tests also run Bv40 itself, and the audio player.
cmake_language(DEFER CALL add_dependencies test_shell shell_cliente_canal Bv40 BvAudio)
