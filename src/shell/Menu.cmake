# The main menu, the own station at start and the exit of the main window.
target_sources(bv_shell PRIVATE
  EstacionPrincipal.h EstacionPrincipal.cpp
  FBv40RxxMenu.cpp
  MenuPrincipal.h MenuPrincipal.cpp
  Salida.h Salida.cpp
  Ventanas.h Ventanas.cpp
)
target_link_libraries(bv_shell PUBLIC bv_qso_nucleo bv_platform_channel)
