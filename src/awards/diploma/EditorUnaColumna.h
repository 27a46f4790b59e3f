#pragma once

// The rules-list grid with one entry column: districts, stations,
// municipalities and grid squares. One valid list, one obligatory list
// (never "*"), the six counts of the kind. Each member gives its words,
// lists, counts and departures in one table row (`MiembroUnaColumna`).

#include "awards/nucleo/DiplomaCargado.h"
#include "awards/diploma/EditorLista.h"
#include "awards/diploma/ReglasDiploma.h"

namespace bv::diplomas::listas {

struct MiembroUnaColumna {
    QString celda;            // entry column ("Distrito")
    QString tabla, campo;     // where its edit length comes from
    QString falta;            // an empty entry
    QString registrada;       // an entry already listed
    QStringList ReglasDiploma::*valida;
    QStringList ReglasDiploma::*obligada;
    qint32 DiplomaCargado::*cuentas[6];  // NumEntidades ... QsosPorModo
    // The main window's first row for every entity ("*Todas"); empty: none.
    QString todas;
    // Whether the main window's own first row turns to "*" while the dialog
    // is open (Cancelar puts it back).
    bool todasEnPrincipal = false;
    // Whether storing a modified line shows the last page.
    bool ultimaPagina = false;
};

class EditorUnaColumna : public EditorLista {
public:
    EditorUnaColumna(FZudevivo& principal, ClaseLista clase, MiembroUnaColumna miembro);

    // Whether the valid list begins with the every-entity mark.
    bool PrimeraTodas() const;
    bool CompruebaNecesarias() const override;

protected:
    void CopiaListasDeDiplomas() override;
    void PonCuentas() override;
    bool VerificaLinea() override;  // VerificaLineaEntidad
    void DevuelveListas() override;
    bool AdmiteObligada(const QString& texto) const override;
    bool UltimaPaginaTrasModificar() const override { return miembro_.ultimaPagina; }
    void AlCancelar() override;
    int LongitudColumna(int columna) const override;
    // The member's own test after the repeat test; it shows its message.
    virtual bool VerificaEntrada(const QString&) { return true; }
    // The member's own values on Aceptar, and on activation.
    virtual void DevuelvePropio(DiplomaCargado&) {}
    virtual void PonPropio(const DiplomaCargado&) {}
    // Whether "*" may be stored on the current line: only as record 1.
    bool PuedeSerTodas() const;
    // The designed form of the one-column members: grey, bold letters.
    void Aspecto();
    // After the layout: a count caption wider than its room takes a smaller
    // letter (not below 7 points) rather than run under its box.
    void CabenRotulos();

    const MiembroUnaColumna miembro_;
};

}  // namespace bv::diplomas::listas
