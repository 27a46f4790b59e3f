// The stations window: the card shown from the found set, the card boxes
// (focus colours, capitals, the Enter and arrow cycle, the completions of the
// municipality, its code and the locator), the keys of the QSO list and the
// "Base local" button.

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "countries/Indicativo.h"
#include "countries/Paises.h"
#include "countries/PanelPais.h"
#include "geo/Localidades.h"
#include "geo/Municipios.h"
#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"
#include "qso/entrada/CajasEntrada.h"
#include "qso/entrada/ListaQsos.h"
#include "stationswindow/FEstaciones.h"

namespace bv::estaciones {

namespace {

using qso::CeldaLista;

QString TextoValor(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

// Runs a look-up of the municipalities database; without the database the
// card stays as it is.
template <typename F>
void SinBaseMunicipios(F&& consulta) {
    try {
        consulta();
    } catch (const db::DbError&) {
    }
}

}  // namespace

// --- the card shown ---

void FEstaciones::MuestraFichaEstacion() {
    LimpiaFuentesCallbook(*this);
    if (fuente_ != FuenteDatos::Nueva) MarcaBotonFuente(fuente_, true);
    db::Recordset* f = FichasEstaciones();
    if (!f) return;
    const int ultima = f->fieldCount() - 2;
    for (int i = 0; i <= ultima && i < kCajasFicha; ++i) PonTextoEstacion(i, TextoValor(f->value(i)));
    if (TextoEstacion(11).size() > 5) PonTextoEstacion(11, TextoEstacion(11).left(5));

    // Postal code and town: the leading digits, then the rest ("-" read as a blank).
    geo::LocalidadesElegidas& e = geo::Elegidas();
    const QString caja4 = TextoEstacion(4);
    int corte = 0;
    while (corte < caja4.size() && caja4.at(corte).isDigit()) ++corte;
    QString resto = caja4.mid(corte);
    if (resto.startsWith(QLatin1Char('-'))) resto[0] = QLatin1Char(' ');
    PonTextoEstacion(12, caja4.left(corte));
    e.PoblacionElegida = resto.trimmed();
    PonTextoEstacion(4, e.PoblacionElegida);
    e.MunicipioElegido = TextoEstacion(3);

    if (TextoEstacion(2).isEmpty()) {
        const QString prefijo = Prefijo->text();
        const QString provincia = TextoEstacion(8);
        SinBaseMunicipios([&] {
            QString poblacion = e.PoblacionElegida;
            geo::ObtieneLocatorMunicipio(prefijo, poblacion, e.LocatorPoblacionElegida, provincia, false);
            QString codigo;
            poblacion = e.PoblacionElegida;
            geo::ObtieneCodigoPoblacion(prefijo, poblacion, codigo, provincia);
            if (!codigo.isEmpty()) {
                QString nombre = TextoEstacion(3);
                geo::AjustaMunicipioConCodigo(nombre, codigo);
                PonTextoEstacion(3, nombre);
                PonTextoEstacion(11, codigo);
                e.MunicipioElegido = nombre;
                e.LocatorMunicipioElegido = e.LocatorPoblacionElegida;
            } else {
                QString municipio = e.MunicipioElegido;
                geo::ObtieneLocatorMunicipio(prefijo, municipio, e.LocatorMunicipioElegido, provincia, true);
                municipio = e.MunicipioElegido;
                geo::ObtieneCodigoMunicipio(municipio, codigo, provincia);
                PonTextoEstacion(11, codigo);
            }
        });
        PonTextoEstacion(
            2, !e.LocatorPoblacionElegida.isEmpty() ? e.LocatorPoblacionElegida : e.LocatorMunicipioElegido);
    }

    const bool socio = entrada_.EsSocioAsociacion && entrada_.EsSocioAsociacion(TextoEstacion(0));
    PonMarcaSocio(socio ? QStringLiteral("SI") : QStringLiteral("NO"), socio);
    const int marca = f->fieldIndex(QStringLiteral("NoEnviarQslActivacion"));
    PonNoEnviaQslActivacion(marca >= 0 && f->value(marca).toBool());
}

// --- the card boxes ---

namespace {

// The Enter and Down cycle through the boxes, and its way back.
int Siguiente(int caja, bool modificando) {
    switch (caja) {
        case 0:
            return 1;
        case 1:
            return 2;
        case 2:
            return 6;
        case 6:
            return 5;
        case 5:
            return 8;
        case 8:
            return 7;
        case 7:
            return 9;
        case 9:
            return 4;
        case 4:
            return 12;
        case 12:
            return 3;
        case 3:
            return 11;
        case 11:
            return 10;
        case 10:
            return modificando ? 1 : 0;
        default:
            return caja;
    }
}

int Anterior(int caja, bool modificando) {
    switch (caja) {
        case 0:
            return 10;
        case 1:
            return modificando ? 10 : 0;
        case 2:
            return 1;
        case 6:
            return 2;
        case 5:
            return 6;
        case 8:
            return 5;
        case 7:
            return 8;
        case 9:
            return 7;
        case 4:
            return 9;
        case 12:
            return 4;
        case 3:
            return 12;
        case 11:
            return 3;
        case 10:
            return 11;
        default:
            return caja;
    }
}

}  // namespace

int FEstaciones::CajaSiguienteFicha(int caja) const {
    return Siguiente(caja, qso::Qso().EstadoEntrada == QLatin1String("MODIFICAR"));
}

int FEstaciones::CajaAnteriorFicha(int caja) const {
    return Anterior(caja, qso::Qso().EstadoEntrada == QLatin1String("MODIFICAR"));
}

void FEstaciones::EntraEnCaja(int caja) {
    conFoco_ = caja;
    qso::Qso().CajaActual = qint16(caja);
    PonColorEstacion(caja, qso::kColorAmarillo);
    PonTextoEstacion(caja, TextoEstacion(caja).trimmed());
}

void FEstaciones::SaleDeCaja(int caja) {
    conFoco_ = -1;
    PonTextoEstacion(caja, TextoEstacion(caja).trimmed());
    PonColorEstacion(caja, qso::kColorBlanco);
    if (qso::Qso().EstadoEntrada == QLatin1String("CONSULTA")) return;
    geo::LocalidadesElegidas& e = geo::Elegidas();
    const QString prefijo = Prefijo->text();
    const QString provincia = TextoEstacion(8);
    QString codigo = TextoEstacion(11);
    // A locator the look-ups did not find leaves the one the operator typed.
    const auto colocaLocator = [&] {
        const QString locator =
            !e.LocatorPoblacionElegida.isEmpty() ? e.LocatorPoblacionElegida : e.LocatorMunicipioElegido;
        if (!locator.isEmpty()) PonTextoEstacion(2, locator);
    };
    if (caja == 3) {
        if (TextoEstacion(3).isEmpty()) e.LocatorMunicipioElegido.clear();
        if (TextoEstacion(3) == e.MunicipioElegido) return;
        SinBaseMunicipios([&] {
            QString municipio = TextoEstacion(3);
            geo::ObtieneCodigoMunicipio(municipio, codigo, provincia);
            municipio = TextoEstacion(3);
            geo::ObtieneLocatorMunicipio(prefijo, municipio, e.LocatorMunicipioElegido, provincia, true);
        });
        PonTextoEstacion(11, codigo);
        e.MunicipioElegido = TextoEstacion(3);
    } else if (caja == 4) {
        if (TextoEstacion(4).isEmpty()) e.LocatorPoblacionElegida.clear();
        if (TextoEstacion(4) == e.PoblacionElegida) return;
        e.PoblacionElegida = TextoEstacion(4);
        SinBaseMunicipios([&] {
            QString poblacion = e.PoblacionElegida;
            geo::ObtieneLocatorMunicipio(prefijo, poblacion, e.LocatorPoblacionElegida, provincia, false);
            poblacion = e.PoblacionElegida;
            geo::ObtieneCodigoPoblacion(prefijo, poblacion, codigo, provincia);
            if (!codigo.isEmpty()) {
                QString nombre = TextoEstacion(3);
                geo::AjustaMunicipioConCodigo(nombre, codigo);
                PonTextoEstacion(3, nombre);
                PonTextoEstacion(11, codigo);
                e.MunicipioElegido = nombre;
                e.LocatorMunicipioElegido = e.LocatorPoblacionElegida;
            }
        });
        colocaLocator();
    } else if (caja == 11) {
        QString nombre = TextoEstacion(3);
        SinBaseMunicipios([&] { geo::AjustaMunicipioConCodigo(nombre, codigo); });
        if (nombre == e.MunicipioElegido) return;
        e.MunicipioElegido = nombre;
        SinBaseMunicipios([&] {
            QString municipio = nombre;
            geo::ObtieneLocatorMunicipio(prefijo, municipio, e.LocatorMunicipioElegido, provincia, true);
        });
        colocaLocator();
        PonTextoEstacion(3, nombre);
        PonTextoEstacion(11, codigo);
    }
}

// KeyPress of a card box; true when the key is consumed.
bool FEstaciones::TeclaCaja(int caja, QKeyEvent* tecla) {
    QLineEdit* c = Text2(caja);
    if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
        if (caja == 0 && qso::Qso().EstadoEntrada != QLatin1String("CONSULTA")) {
            paises::LimpiaDatosPais(*this);
            MuestraPaisYDistancia(TextoEstacion(0));
            MuestraEstadistica(TextoEstacion(0));
            PonTextoEstacion(7, Pais->text());
        }
        EnfocaEstacion(CajaSiguienteFicha(caja));
        return true;
    }
    const QString texto = tecla->text();
    if (c->isReadOnly() || texto.size() != 1 || !texto.at(0).isPrint()) return false;
    const QString mayusculas = texto.toUpper();
    if (mayusculas == texto) return false;
    // Everything typed into the card is upper case.
    c->insert(mayusculas);
    return true;
}

void FEstaciones::MueveCajaEstacion(qint16& tecla) {
    const int caja = qso::Qso().CajaActual;
    if (tecla == qso::kTeclaTab) {
        tecla = 0;
    } else if (tecla == qso::kTeclaArriba) {
        tecla = 0;
        EnfocaEstacion(CajaAnteriorFicha(caja));
    } else if (tecla == qso::kTeclaAbajo) {
        tecla = 0;
        EnfocaEstacion(CajaSiguienteFicha(caja));
    }
}

// --- the keys of the QSO list ---

void FEstaciones::NavegaQsosEstacion(qint16& tecla) {
    const qint16 codigo = tecla;
    tecla = 0;
    if (!consultaQsos_ || numeroQsos_ == 0) {
        ui::beep();
        return;
    }
    db::Recordset& c = *consultaQsos_;
    const qint64 arriba = ordenQsoActual_ - filaActual_;
    const qint64 ultimaPagina = arriba + kFilas - 1;
    try {
        switch (codigo) {
            case qso::kTeclaArriba:
                if (ordenQsoActual_ == 1) {
                    ui::beep();
                } else if (filaActual_ > 0) {
                    ColoreaFilaQsoEstacion(false, filaActual_);
                    c.movePrevious();
                    --ordenQsoActual_;
                    --filaActual_;
                    ColoreaFilaQsoEstacion(true, filaActual_);
                } else {
                    PaginaAnteriorQsosEstacion();
                }
                break;
            case qso::kTeclaAbajo:
                if (ordenQsoActual_ == numeroQsos_) {
                    ui::beep();
                } else if (filaActual_ < kFilas - 1) {
                    ColoreaFilaQsoEstacion(false, filaActual_);
                    c.moveNext();
                    ++ordenQsoActual_;
                    ++filaActual_;
                    ColoreaFilaQsoEstacion(true, filaActual_);
                } else {
                    ColoreaFilaQsoEstacion(false, filaActual_);
                    c.moveNext();
                    PaginaSiguienteQsosEstacion();
                }
                break;
            case qso::kTeclaRePag:
                if (arriba > kFilas) {
                    ColoreaFilaQsoEstacion(false, filaActual_);
                    c.move(-filaActual_);
                    ordenQsoActual_ = arriba;
                    filaActual_ = 0;
                    PaginaAnteriorQsosEstacion();
                } else {
                    ui::beep();
                }
                break;
            case qso::kTeclaAvPag:
                if (ultimaPagina < numeroQsos_) {
                    ColoreaFilaQsoEstacion(false, filaActual_);
                    c.setAbsolutePosition(ultimaPagina);
                    ordenQsoActual_ = ultimaPagina;
                    PaginaSiguienteQsosEstacion();
                } else {
                    ui::beep();
                }
                break;
            case qso::kTeclaFin: {
                ColoreaFilaQsoEstacion(false, filaActual_);
                const qint64 p = (numeroQsos_ + kFilas - 1) / kFilas * kFilas - kFilas;
                c.setAbsolutePosition(p);
                ordenQsoActual_ = p;
                PaginaSiguienteQsosEstacion();
                break;
            }
            case qso::kTeclaInicio:
                ColoreaFilaQsoEstacion(false, filaActual_);
                c.moveFirst();
                ordenQsoActual_ = 0;
                PaginaSiguienteQsosEstacion();
                break;
            default:
                ui::beep();
                break;
        }
        MuestraPaisYDistancia(TextoCelda(CeldaLista::Indicativo, filaActual_));
    } catch (const db::DbError& e) {
        ReportaErrorBase(QStringLiteral("leer los QSO de la estación"), e.message());
    }
    EnfocaCelda(filaActual_);
}

// --- the stored card again ---

void FEstaciones::BaseLocalClick() {
    QString indicativo = TextoEstacion(0), barra;
    paises::SeparaIndicativoBarra(indicativo, barra);
    RegistroEstacion* r = contexto_.TablaEstaciones;
    db::Recordset* f = FichasEstaciones();
    try {
        if (!r || !f || !r->ExisteEstacion(indicativo, entrada_.PaisesEnUso())) {
            EnfocaCelda(0);
            return;
        }
        db::Recordset& t = r->Tabla();
        if (f->editMode() == db::Recordset::EditMode::None) f->edit();
        for (int i = 0; i <= t.fieldCount() - 2 && i < f->fieldCount(); ++i) f->setValue(i, t.value(i));
    } catch (const db::DbError& e) {
        ReportaErrorBase(QStringLiteral("leer la ficha guardada"), e.message());
        EnfocaCelda(0);
        return;
    }
    fuente_ = FuenteDatos::BaseLocal;
    qso::LimpiaCajasEstacion(*this);
    MuestraFichaEstacion();
    // Each box as if the focus passed through it: trimmed, and places completed.
    const int ultima = f->fieldCount() - 2;
    for (int i = 0; i <= ultima && i < kCajasFicha; ++i) {
        EntraEnCaja(i);
        SaleDeCaja(i);
    }
    EnfocaCelda(0);
}

}  // namespace bv::estaciones
