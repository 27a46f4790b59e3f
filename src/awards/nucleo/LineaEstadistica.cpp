#include "awards/nucleo/LineaEstadistica.h"

#include <algorithm>

namespace bv::diplomas {

namespace {

// Field, first column (from 1), width.
struct Columna {
    QString RegistroEstadistica::*campo;
    int columna;
    int ancho;
};

using R = RegistroEstadistica;

const Columna kColumnas[] = {
    {&R::Entidad, 1, 17},         {&R::Banda, 19, 5},          {&R::Modo, 25, 6},
    {&R::Trabajados, 31, 6},      {&R::Confirmados, 38, 6},    {&R::ConfirmadoPor, 45, 10},
    {&R::FechaConfirmacion, 56, 8}, {&R::UltimoQso, 65, 8},    {&R::FechaUltimoQso, 74, 8},
    {&R::DescripcionEntidad, 86, 48}, {&R::NumProvincias, 135, 2}, {&R::NumEstaciones, 138, 6},
};

void Pon(QString& linea, int columna, const QString& texto, int ancho) {
    const QString t = texto.left(ancho);
    linea.replace(columna - 1, t.size(), t);
}

QString SinBlancosFinales(QString t) {
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == u' ') --n;
    t.truncate(n);
    return t;
}

bool Antes(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

}  // namespace

QString FechaLinea(const QDate& dia) {
    return dia.isValid() ? dia.toString(QStringLiteral("dd-MM-yy")) : QString();
}

QString EscribeLinea(const RegistroEstadistica& r, qint64 numProvincias, qint64 numEstaciones) {
    QString linea(kColumnasLineaEstadistica, u' ');
    Pon(linea, 1, r.Entidad.trimmed(), 17);
    for (const Columna& c : kColumnas) {
        if (c.columna == 1 || c.columna >= 135) continue;
        Pon(linea, c.columna, (r.*(c.campo)).leftJustified(c.ancho, u' ', true), c.ancho);
    }
    Pon(linea, 135, QString::number(numProvincias), 2);
    Pon(linea, 138, QString::number(numEstaciones), 6);
    return SinBlancosFinales(linea);
}

QString CabeceraEstadistica(const QString& criterio) {
    QString linea(kColumnasLineaEstadistica, u' ');
    const std::pair<int, QString> textos[] = {
        {1, QStringLiteral("    ") + criterio}, {19, QStringLiteral("BANDA")},     {25, QStringLiteral("MODO")},
        {31, QStringLiteral("NÚM.")},          {38, QStringLiteral("Conf")},       {45, QStringLiteral("Confir.por")},
        {56, QStringLiteral("De Fecha")},      {65, QStringLiteral("Últ.QSO")},   {74, QStringLiteral("En Fecha")},
        {86, QStringLiteral("ENTIDAD")},
    };
    for (const auto& [columna, texto] : textos) Pon(linea, columna, texto, kColumnasLineaEstadistica - columna + 1);
    return linea;
}

void SeparaLineaEstadistica(RegistroEstadistica& r, const QString& linea) {
    r = {};
    for (const Columna& c : kColumnas) {
        // The description runs to the end of the line, cut to its width.
        const int ancho = c.campo == &R::DescripcionEntidad ? 48 : c.ancho;
        r.*(c.campo) = linea.mid(c.columna - 1, ancho).leftJustified(ancho, u' ', true);
    }
}

QString ClaveGrupo(const RegistroEstadistica& r) {
    return r.Entidad.trimmed() + u'\x1f' + r.Banda.trimmed() + u'\x1f' + r.Modo.trimmed();
}

// ---- the model ----

int LineasOrdenadas::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(lineas_.size());
}

QVariant LineasOrdenadas::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= lineas_.size()) return {};
    if (rol == Qt::DisplayRole) return lineas_[indice.row()].texto;
    return {};
}

QStringList LineasOrdenadas::Textos() const {
    QStringList t;
    t.reserve(lineas_.size());
    for (const Linea& l : lineas_) t << l.texto;
    return t;
}

int LineasOrdenadas::Sitio(const QString& texto) const {
    const auto it = std::lower_bound(lineas_.begin(), lineas_.end(), texto,
                                     [](const Linea& l, const QString& t) { return Antes(l.texto, t); });
    return int(it - lineas_.begin());
}

int LineasOrdenadas::Anade(const QString& texto, const RegistroEstadistica& registro, const QString& clave) {
    const int fila = Sitio(texto);
    beginInsertRows({}, fila, fila);
    lineas_.insert(fila, {texto, registro, clave});
    endInsertRows();
    if (!clave.isEmpty()) porClave_.insert(clave, texto);
    return fila;
}

int LineasOrdenadas::Busca(const QString& clave) const {
    const auto it = porClave_.constFind(clave);
    if (it == porClave_.constEnd()) return -1;
    for (int fila = Sitio(*it); fila < lineas_.size() && lineas_[fila].texto == *it; ++fila)
        if (lineas_[fila].clave == clave) return fila;
    return -1;
}

void LineasOrdenadas::Quita(int fila) {
    if (fila < 0 || fila >= lineas_.size()) return;
    beginRemoveRows({}, fila, fila);
    if (!lineas_[fila].clave.isEmpty()) porClave_.remove(lineas_[fila].clave);
    lineas_.remove(fila);
    endRemoveRows();
}

void LineasOrdenadas::Vacia() {
    beginResetModel();
    lineas_.clear();
    porClave_.clear();
    endResetModel();
}

}  // namespace bv::diplomas
