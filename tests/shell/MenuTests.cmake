# Tests of the main menu, the own station at start and the exit.
set(BV_SHELL_MENU_TESTS
  EstacionFixture.h EstacionFixture.cpp
  EstacionPrincipalTest.cpp
  LibroNuevoTest.cpp
  MenuPrincipalTest.cpp
  SalidaTest.cpp
)
