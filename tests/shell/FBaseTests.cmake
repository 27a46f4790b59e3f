# Tests of the own station and logbooks window.
set(BV_SHELL_FBASE_TESTS
  FBaseTest.cpp
  LibrosRidedirTest.cpp
)
