# Sources of the own station and logbooks window and its routines.
set(BV_SHELL_FBASE_SOURCES
  FBase.h FBase.cpp
  FichaEstacion.h FichaEstacion.cpp
  LibrosRidedir.h LibrosRidedir.cpp
  PasosLibros.h PasosLibros.cpp
)
