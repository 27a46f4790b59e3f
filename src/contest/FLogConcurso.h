#pragma once

// The contest logging window of one activated contest, one instance per
// window slot ("FLogConcurso", "FLogConcurso1" ... "FLogConcurso7"). Its
// load takes the values that activation published and its own copy of the
// contest settings; closing it frees its slot. The QSO entry of the window
// is not part of this version.

#include <QLineEdit>
#include <QString>
#include <QWidget>

#include "platform/ui/ControlArray.h"

namespace bv::concursos {

// Twips of the design per pixel.
inline constexpr int kTwipsPorPixel = 15;
// Each slot's window sits this far right of the previous slot's.
inline constexpr int kDesplazamientoInstancia = 450;

class FLogConcurso : public QWidget {
    Q_OBJECT
public:
    // Load: copies the published values and slots 0 to 156, places the
    // window and shows it.
    FLogConcurso();
    ~FLogConcurso() override;

    // The window's copy of the contest settings, 0 to 156 (hidden).
    ui::ControlArray<QLineEdit> TextoConcursoActivo{QStringLiteral("TextoConcursoActivo")};

    qint16 IndiceInstancia = 0;
    QString NombreInstancia;
    bool PuntosManuales = false;
    bool MultiplicadorManual = false;
    bool LiteralVariableActivo = false;
    bool CadaCqActivo = false;
    QString CadaBandaActivo;
    QString LocatorRecibidoActivo;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void Unload();
    bool descargada_ = false;
};

}  // namespace bv::concursos
