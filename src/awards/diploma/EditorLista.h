#pragma once

// The paged grid editor of an award's rules list: the valid list one page
// at a time, a read-only number column and the kind's entry columns, a line
// cursor moved by the arrow and paging keys, one new line below the last
// record or one line modified in place, the obligatory list beside it and
// the six count boxes. It works on copies of the main window's lists and
// hands them back on Aceptar only while an award is entered or modified.
// The main window stays hidden while it is open and comes back at its close;
// only Aceptar and Cancelar close it.

#include <QSize>
#include <QStringList>
#include <QVector>
#include <initializer_list>

#include "awards/diploma/RutinasListas.h"
#include "platform/ui/PaginaLista.h"

class QGroupBox;
class QGridLayout;
class QKeyEvent;
class QListWidget;
class QVBoxLayout;

namespace bv::diplomas {
class FZudevivo;
}

namespace bv::diplomas::listas {

// A control's place in the designed form, in twips within its container.
struct Sitio {
    const char* nombre;
    int izquierda, arriba, ancho, alto;
};

// What names one kind of list.
struct ClaseLista {
    QString nombre;      // the dialog's name ("ListRef")
    QString titulo;      // window caption
    QString criterio;    // CriterioLista while shown
    QString entidad;     // the messages' word ("Referencia")
    QString informacion; // the usage text of the grid
    QStringList columnas;     // headings of the entry columns
    QStringList celdas;       // names of the entry columns ("Provincia"); empty: from the headings
    QString obligadas;        // name of the obligatory list; empty: "ListaObligadas"
    QStringList cuentas;      // captions of the six count boxes
    QString marcoLista;       // "Lista de Referencias"
    QString marcoObligadas;   // "Referencias Obligatorias"
    QString borrar;           // the deletion question
    QString yaObligada;       // refusals of the obligatory list
    QString sinObligada;
    int lineas = 14;
};

class EditorLista : public VentanaLista, protected ui::VistaPagina {
public:
    EditorLista(FZudevivo& principal, ClaseLista clase);
    ~EditorLista() override;

    // --- window variables ---
    qint32 NumReg = 0;
    qint16 Linea = 0;
    qint32 RegistroActual = 0;
    qint16 LineasVisibles = 14;
    QString EstadoLista;
    bool TeclasActivas = true;

    // --- the grid and the lists ---
    QVector<QLineEdit*> Serie;              // number column, one per line
    QVector<QVector<QLineEdit*>> Celdas;    // [column][line]
    QVector<QStringList> Listas;            // the valid list, one per column
    QListWidget* ListaObligadas = nullptr;  // visible
    QVector<QLabel*> RotulosCuentas;        // captions of the six count boxes
    QLabel* Informacion = nullptr;

    const ClaseLista& Clase() const { return clase_; }
    bool LineaMarcada(int linea) const;
    bool LineaAbierta(int indice) const;

    QWidget* FocoSinCuentas() const override;

protected:
    // --- what each kind says ---
    // Copy-in of the main window's lists and the award's values.
    virtual void CopiaListasDeDiplomas() = 0;
    virtual void PonCuentas() = 0;
    // The line's check before it is stored.
    virtual bool VerificaLinea() = 0;
    // Checks of Aceptar after the counts; the hand-back.
    virtual bool VerificaPropia() { return true; }
    virtual void DevuelveListas() = 0;
    // After the first page is shown and before the focus is placed.
    virtual void TrasPrimeraPagina() {}
    // Whether a stored line's text may go to the obligatory list; a refused
    // one is passed over without a word.
    virtual bool AdmiteObligada(const QString&) const { return true; }
    // Cancelar's own step before the dialog closes.
    virtual void AlCancelar() {}
    // Whether storing a modified line shows the last page.
    virtual bool UltimaPaginaTrasModificar() const { return false; }
    // Keys and focus of the kind's own controls; true when taken.
    virtual bool TeclaPropia(QObject*, QKeyEvent*) { return false; }
    virtual void FocoPropio(QObject*, bool) {}

    // Builds the window; the subclass adds its controls to these.
    QVBoxLayout* Cabecera = nullptr;    // under the count boxes
    QGridLayout* BotonesLista = nullptr;  // the grid frame's button row
    QGroupBox* MarcoLista = nullptr;
    void Construye();
    void Termina();  // after the subclass: filters, lengths, lines, scaling
    // The designed absolute layout in place of the built one: the form's
    // size and each named control's place; grid lines 2 on go one line's
    // height below the one before. Before Termina.
    void ColocaEnTwips(QSize forma, std::initializer_list<Sitio> sitios);
    // Edit length of entry column `columna` from the kind's table.
    virtual int LongitudColumna(int) const { return 0; }


    // --- line routines ---
    void MuestraFila(int linea) override;  // MuestraRegistroEnLinea
    void LimpiaFila(int indice) override;  // LimpiaLinea
    void MarcaFila(bool marca) override;   // MarcaLinea
    bool PuedeAbrirFila() const override;
    void AbreFilaNueva() override { PreparaAltaLinea(); }
    void CancelaFilaNueva() override;
    void FocoFila() override;
    void FocoPrimeraCaja() override;

    void LimpiaLineasLista();
    void BloqueaLinea(bool bloquea, int indice);
    bool PreparaAltaLinea();
    void GrabaAltaLinea();
    void GrabaModificacionLinea();
    void BorraRegistroLista();
    void AvanzaPaginaLista() { pagina_.PaginaSiguiente(); }
    bool TextoNoRepetido(const QString& texto, const QStringList& lista) const;
    // The entry cell of the current line.
    QLineEdit* CeldaActual(int columna) const;
    QString TextoCelda(int columna) const;

    void ActivaControles();
    void Activacion() override;
    void KeyDown(QKeyEvent* tecla);
    bool TeclaVentana(QKeyEvent* tecla);

    void ModificarClick();
    void AñadirClick();
    void AnularClick();
    void BorraClick();
    void AltaObligadoClick();
    void BorrarObligadoClick();
    void AceptarClick();
    void CancelarClick();

    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void SaleCelda(QLineEdit* caja);

    ClaseLista clase_;
    ui::PaginaLista pagina_{*this, NumReg, RegistroActual, Linea, LineasVisibles, EstadoLista};
    QLineEdit* editando_ = nullptr;
    QSize forma_;  // the designed size in pixels, when placed absolutely
};

}  // namespace bv::diplomas::listas
