# The nets window, its running list and the worked/confirmed grids.
set(BV_QSO_RUEDAS_SOURCES SesionRuedas.h SesionRuedas.cpp Estadistica.h Estadistica.cpp
    PanelEstadistica.h PanelEstadistica.cpp FQsos.h FQsos.cpp FQsosConsulta.cpp FQsosDigital.cpp
    ModoCluster.h ModoCluster.cpp FQsosCluster.cpp FQsosLlamadas.cpp FQsosPalabra.cpp
    InterruptoresSpots.h InterruptoresSpots.cpp)
