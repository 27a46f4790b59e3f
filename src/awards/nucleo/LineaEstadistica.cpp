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

// The first `ancho` characters of `texto` over the blanks at `columna`:
// what Pon() does, with no text of its own for each field.
void Copia(QChar* linea, int columna, QStringView texto, int ancho) {
    const qsizetype n = std::min<qsizetype>(texto.size(), ancho);
    std::copy_n(texto.data(), n, linea + columna - 1);
}

// A number's decimal digits at its columns, cut to the width as Pon() cuts.
void CopiaNumero(QChar* linea, int columna, qint64 n, int ancho) {
    char16_t cifras[24];
    int total = 0;
    // From the last digit; a negative number keeps its sign in front.
    unsigned long long resto = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    do {
        cifras[total++] = char16_t(u'0' + resto % 10);
        resto /= 10;
    } while (resto > 0);
    if (n < 0) cifras[total++] = u'-';
    for (int i = 0; i < std::min(total, ancho); ++i) linea[columna - 1 + i] = QChar(cifras[total - 1 - i]);
}

bool Antes(const QString& a, const QString& b) {
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
}

}  // namespace

QString FechaLinea(const QDate& dia) {
    if (!dia.isValid()) return {};
    // Digit by digit: the locale's formatter cost more than the rest of the
    // line. A year of other than four digits as the formatter writes it.
    int y = 0, m = 0, d = 0;
    dia.getDate(&y, &m, &d);
    if (y < 1 || y > 9999) return dia.toString(QStringLiteral("dd-MM-yy"));
    const int yy = y % 100;
    const char16_t t[8] = {char16_t(u'0' + d / 10),  char16_t(u'0' + d % 10), u'-',
                           char16_t(u'0' + m / 10),  char16_t(u'0' + m % 10), u'-',
                           char16_t(u'0' + yy / 10), char16_t(u'0' + yy % 10)};
    return QString(reinterpret_cast<const QChar*>(t), 8);
}

QString EscribeLinea(const RegistroEstadistica& r, qint64 numProvincias, qint64 numEstaciones) {
    // Each field copied over the blanks at its columns, cut to its width
    // (the columns do not overlap), then the trailing blanks removed.
    QString linea(kColumnasLineaEstadistica, u' ');
    QChar* d = linea.data();
    Copia(d, 1, QStringView(r.Entidad).trimmed(), 17);
    for (const Columna& c : kColumnas) {
        if (c.columna == 1 || c.columna >= 135) continue;
        Copia(d, c.columna, r.*(c.campo), c.ancho);
    }
    CopiaNumero(d, 135, numProvincias, 2);
    CopiaNumero(d, 138, numEstaciones, 6);
    qsizetype n = linea.size();
    while (n > 0 && d[n - 1] == u' ') --n;
    linea.truncate(n);
    return linea;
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
    // One text of its final size: a key is made for every line written.
    const QStringView e = QStringView(r.Entidad).trimmed(), b = QStringView(r.Banda).trimmed(),
                      m = QStringView(r.Modo).trimmed();
    QString clave;
    clave.reserve(e.size() + b.size() + m.size() + 2);
    clave.append(e).append(u'\x1f').append(b).append(u'\x1f').append(m);
    return clave;
}

QString CifrasLinea(qint64 n) {
    // The small counts of most lines shared, with no text made for each.
    static const QList<QString> kPequenas = [] {
        QList<QString> l;
        for (int i = 0; i < 100; ++i) l << QString::number(i);
        return l;
    }();
    return n >= 0 && n < kPequenas.size() ? kPequenas[qsizetype(n)] : QString::number(n);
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
    // Lines mostly come in their order: one comparison with the last.
    if (lineas_.isEmpty() || Antes(lineas_.constLast().texto, texto)) return int(lineas_.size());
    const auto it = std::lower_bound(lineas_.begin(), lineas_.end(), texto,
                                     [](const Linea& l, const QString& t) { return Antes(l.texto, t); });
    return int(it - lineas_.begin());
}

bool LineasOrdenadas::Aplaza() {
    if (tanda_ == 0) return false;
    if (!enReset_) {
        beginResetModel();
        enReset_ = true;
    }
    return true;
}

void LineasOrdenadas::Publica() {
    if (!enReset_) return;
    enReset_ = false;
    endResetModel();
}

int LineasOrdenadas::Anade(QString texto, RegistroEstadistica registro, QString clave) {
    const int fila = Sitio(texto);
    const bool aplazada = Aplaza();
    if (!aplazada) beginInsertRows({}, fila, fila);
    if (!clave.isEmpty()) {
        if (marcas_.empty()) marcas_.assign(kMascara + 1, 0);
        const size_t h = qHash(clave);
        marcas_[(h >> 6) & kMascara] |= quint64(1) << (h & 63);
        porClave_.insert(clave, texto);
    }
    Linea l{std::move(texto), std::move(registro), std::move(clave)};
    if (fila == lineas_.size())
        lineas_.append(std::move(l));
    else
        lineas_.insert(fila, std::move(l));
    if (!aplazada) endInsertRows();
    return fila;
}

int LineasOrdenadas::Busca(const QString& clave) const {
    if (!PuedeEstar(qHash(clave))) return -1;
    const auto it = porClave_.constFind(clave);
    if (it == porClave_.constEnd()) return -1;
    for (int fila = Sitio(*it); fila < lineas_.size() && lineas_[fila].texto == *it; ++fila)
        if (lineas_[fila].clave == clave) return fila;
    return -1;
}

void LineasOrdenadas::Quita(int fila) {
    if (fila < 0 || fila >= lineas_.size()) return;
    const bool aplazada = Aplaza();
    if (!aplazada) beginRemoveRows({}, fila, fila);
    if (!lineas_[fila].clave.isEmpty()) porClave_.remove(lineas_[fila].clave);
    lineas_.remove(fila);
    if (!aplazada) endRemoveRows();
}

void LineasOrdenadas::Vacia() {
    const bool aplazada = Aplaza();
    if (!aplazada) beginResetModel();
    lineas_.clear();
    porClave_.clear();
    marcas_.clear();
    if (!aplazada) endResetModel();
}

}  // namespace bv::diplomas
