# Sources of the band, mode, satellite and propagation selectors: the panel of
# the QSO windows, the band plan and the two list editors.
set(BV_QSO_SELECTORES_SOURCES
  Selectores.h Selectores.cpp
  PlanBandas.h PlanBandas.cpp
  EdicionListas.h EdicionListas.cpp
  FGestionSAT.h FGestionSAT.cpp
  FGestionViaQSO.h FGestionViaQSO.cpp
)
