#include "contest/puntuacion/Concursos.h"

#include <QDateTime>

#include "platform/db/Database.h"

namespace bv::concursos {

EstadoConcursos& Concursos() {
    static EstadoConcursos estado;
    return estado;
}

void ReiniciaConcursos() {
    Concursos() = EstadoConcursos{};
}

void ListasConcurso::Vacia() {
    *this = ListasConcurso{};
}

int LongitudCajaConcurso(int caja, const db::FieldDef& campo, int margen) {
    if (caja >= 61 && caja <= 80) return margen + 2;
    switch (campo.type) {
        case db::FieldType::Integer:
            return margen + 4;
        case db::FieldType::Long:
        case db::FieldType::Double:
            return margen + 11;
        case db::FieldType::Date:
            return margen + 10;
        case db::FieldType::Text:
            return campo.size + margen;
        default:
            return -1;
    }
}

QString TextoCampoConcurso(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return {};
    switch (valor.typeId()) {
        case QMetaType::QDateTime:
            return valor.toDateTime().toString(QStringLiteral("dd-MM-yyyy"));
        case QMetaType::QDate:
            return valor.toDate().toString(QStringLiteral("dd-MM-yyyy"));
        case QMetaType::Bool:
            return valor.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
        default:
            return valor.toString();
    }
}

QString EntradaListaConcursos(const QVariant& nombre, const QVariant& edicion) {
    return TextoCampoConcurso(nombre) + QStringLiteral(" .- Edición: ") + TextoCampoConcurso(edicion);
}

int CajaDeBanda(int banda) {
    return banda >= 0 && banda <= 13 ? 9 + banda : -1;
}

int CajaDeModo(int modo) {
    if (modo >= 0 && modo <= 11) return 23 + modo;
    if (modo >= 12 && modo <= 17) return 114 + modo;
    if (modo >= 18 && modo <= 32) return 118 + modo;
    return -1;
}

}  // namespace bv::concursos
