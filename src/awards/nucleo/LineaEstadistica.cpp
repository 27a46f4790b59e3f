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

// A count's text as a number, as toLongLong() reads it: plain digits at
// once (the counts of every line), anything else through toLongLong().
qint64 Numero(const QString& texto) {
    const QStringView t = QStringView(texto).trimmed();
    if (t.isEmpty() || t.size() > 18) return t.toLongLong();
    qint64 n = 0;
    for (const QChar c : t) {
        if (c < u'0' || c > u'9') return t.toLongLong();
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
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
    QChar d[kColumnasLineaEstadistica];
    std::fill_n(d, kColumnasLineaEstadistica, QChar(u' '));
    Copia(d, 1, QStringView(r.Entidad).trimmed(), 17);
    for (const Columna& c : kColumnas) {
        if (c.columna == 1 || c.columna >= 135) continue;
        Copia(d, c.columna, r.*(c.campo), c.ancho);
    }
    CopiaNumero(d, 135, numProvincias, 2);
    CopiaNumero(d, 138, numEstaciones, 6);
    qsizetype n = kColumnasLineaEstadistica;
    while (n > 0 && d[n - 1] == u' ') --n;
    // A text of just its size: the lines stay in memory as long as the list.
    return QString(d, n);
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
    QString clave(e.size() + b.size() + m.size() + 2, Qt::Uninitialized);
    QChar* d = clave.data();
    d = std::copy_n(e.data(), e.size(), d);
    *d++ = u'\x1f';
    d = std::copy_n(b.data(), b.size(), d);
    *d++ = u'\x1f';
    std::copy_n(m.data(), m.size(), d);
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

LineasOrdenadas::~LineasOrdenadas() {
    Libera();
}

void LineasOrdenadas::Libera() {
    for (qint32 sitio = 0; sitio < sitios_; ++sitio) En(sitio).~Linea();
    for (Linea* b : bloques_) ::operator delete(b);
    bloques_.clear();
    sitios_ = 0;
    sitiosLibres_.clear();
    orden_.clear();
}

int LineasOrdenadas::rowCount(const QModelIndex& padre) const {
    return padre.isValid() ? 0 : int(orden_.size());
}

QVariant LineasOrdenadas::data(const QModelIndex& indice, int rol) const {
    if (!indice.isValid() || indice.row() >= orden_.size()) return {};
    if (rol == Qt::DisplayRole) return Texto(indice.row());
    return {};
}

QStringList LineasOrdenadas::Textos() const {
    QStringList t;
    t.reserve(orden_.size());
    for (const qint32 sitio : orden_) t << En(sitio).texto;
    return t;
}

int LineasOrdenadas::Sitio(const QString& texto) const {
    // Lines mostly come in their order: one comparison with the last.
    if (orden_.isEmpty() || Antes(En(orden_.constLast()).texto, texto)) return int(orden_.size());
    const auto it = std::lower_bound(orden_.begin(), orden_.end(), texto,
                                     [this](qint32 sitio, const QString& t) { return Antes(En(sitio).texto, t); });
    return int(it - orden_.begin());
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

qint32 LineasOrdenadas::NuevoSitio() {
    if (!sitiosLibres_.empty()) {
        const qint32 sitio = sitiosLibres_.back();
        sitiosLibres_.pop_back();
        return sitio;
    }
    // A new block's storage is only reserved: each line is built as it comes.
    if (quint32(sitios_) + 64 >= (quint32(64) << bloques_.size())) {
        const size_t n = size_t(64) << bloques_.size();
        bloques_.push_back(static_cast<Linea*>(::operator new(n * sizeof(Linea))));
    }
    new (&En(sitios_)) Linea();
    return sitios_++;
}

size_t LineasOrdenadas::Hash(const QString& clave) const {
    // The caller hands the key it looked up to Anade as it is: the same text
    // (its very characters) has the hash already worked out.
    if (clave.size() == ultimaClave_.size() && clave.constData() == ultimaClave_.constData() && !clave.isNull())
        return ultimoHash_;
    ultimaClave_ = clave;
    ultimoHash_ = qHash(clave, semilla_);
    return ultimoHash_;
}

qsizetype LineasOrdenadas::Hueco_(const QString& clave, size_t h) const {
    const size_t mascara = huecos_.size() - 1;
    for (size_t i = h & mascara;; i = (i + 1) & mascara) {
        const Hueco& x = huecos_[i];
        if (x.entrada < 0 || (x.hash == h && entradas_[size_t(x.entrada)].clave == clave)) return qsizetype(i);
    }
}

void LineasOrdenadas::Crece() {
    std::vector<Hueco> viejos(std::max<size_t>(64, 2 * huecos_.size()));
    viejos.swap(huecos_);
    const size_t mascara = huecos_.size() - 1;
    for (const Hueco& x : viejos) {
        if (x.entrada < 0) continue;
        size_t i = x.hash & mascara;
        while (huecos_[i].entrada >= 0) i = (i + 1) & mascara;
        huecos_[i] = x;
    }
}

RegistroEstadistica LineasOrdenadas::Registro(int fila) const {
    const Linea& l = En(orden_[fila]);
    RegistroEstadistica r;
    SeparaLineaEstadistica(r, l.texto);
    r.Trabajados = QString::number(l.trabajados);
    r.Confirmados = QString::number(l.confirmados);
    r.NumProvincias = QString::number(l.numProvincias);
    r.NumEstaciones = QString::number(l.numEstaciones);
    r.DiaConfirmacion = l.diaConfirmacion;
    r.DiaUltimoQso = l.diaUltimo;
    return r;
}

int LineasOrdenadas::Anade(QString texto, const RegistroEstadistica& registro, QString clave) {
    const int fila = Sitio(texto);
    const bool aplazada = Aplaza();
    if (!aplazada) beginInsertRows({}, fila, fila);
    if (!clave.isEmpty()) {
        // A key added again points at the newer text.
        if (2 * (ocupados_ + 1) > qsizetype(huecos_.size())) {
            if (huecos_.empty()) semilla_ = QHashSeed::globalSeed();
            Crece();
        }
        const size_t h = Hash(clave);
        if (marcas_.empty()) marcas_.assign(kMascara + 1, 0);
        marcas_[(h >> 6) & kMascara] |= quint64(1) << (h & 63);
        Hueco& x = huecos_[size_t(Hueco_(clave, h))];
        if (x.entrada >= 0) {
            entradas_[size_t(x.entrada)].texto = texto;
        } else {
            qsizetype e;
            if (!libres_.empty()) {
                e = libres_.back();
                libres_.pop_back();
                entradas_[size_t(e)] = {clave, texto};
            } else {
                e = qsizetype(entradas_.size());
                entradas_.push_back({clave, texto});
            }
            x = {h, e};
            ++ocupados_;
        }
    }
    const qint32 sitio = NuevoSitio();
    Linea& l = En(sitio);
    l.texto = std::move(texto);
    l.clave = std::move(clave);
    l.trabajados = Numero(registro.Trabajados);
    l.confirmados = Numero(registro.Confirmados);
    l.numProvincias = Numero(registro.NumProvincias);
    l.numEstaciones = Numero(registro.NumEstaciones);
    l.diaConfirmacion = registro.DiaConfirmacion;
    l.diaUltimo = registro.DiaUltimoQso;
    if (fila == orden_.size())
        orden_.append(sitio);
    else
        orden_.insert(fila, sitio);
    if (!aplazada) endInsertRows();
    return fila;
}

int LineasOrdenadas::Busca(const QString& clave) const {
    if (ocupados_ == 0) return -1;
    const size_t h = Hash(clave);
    if (!PuedeEstar(h)) return -1;
    const Hueco& x = huecos_[size_t(Hueco_(clave, h))];
    if (x.entrada < 0) return -1;
    const QString& texto = entradas_[size_t(x.entrada)].texto;
    for (int fila = Sitio(texto); fila < orden_.size() && Texto(fila) == texto; ++fila)
        if (En(orden_[fila]).clave == clave) return fila;
    return -1;
}

void LineasOrdenadas::Quita(int fila) {
    if (fila < 0 || fila >= orden_.size()) return;
    const bool aplazada = Aplaza();
    if (!aplazada) beginRemoveRows({}, fila, fila);
    const qint32 sitio = orden_[fila];
    const QString& clave = En(sitio).clave;
    if (!clave.isEmpty() && ocupados_ > 0) {
        size_t i = size_t(Hueco_(clave, Hash(clave)));
        if (huecos_[i].entrada >= 0) {
            entradas_[size_t(huecos_[i].entrada)] = {};
            libres_.push_back(huecos_[i].entrada);
            --ocupados_;
            // The slots after it that would no longer be reached move back.
            const size_t mascara = huecos_.size() - 1;
            for (size_t j = (i + 1) & mascara; huecos_[j].entrada >= 0; j = (j + 1) & mascara) {
                const size_t casa = huecos_[j].hash & mascara;
                if (((j - casa) & mascara) >= ((j - i) & mascara)) {
                    huecos_[i] = huecos_[j];
                    i = j;
                }
            }
            huecos_[i] = {};
        }
    }
    En(sitio) = {};
    sitiosLibres_.push_back(sitio);
    orden_.remove(fila);
    if (!aplazada) endRemoveRows();
}

void LineasOrdenadas::Reserva(qsizetype n) {
    if (n <= 0) return;
    orden_.reserve(orden_.size() + n);
    entradas_.reserve(entradas_.size() + size_t(n));
    if (huecos_.empty()) semilla_ = QHashSeed::globalSeed();
    while (2 * (ocupados_ + n) > qsizetype(huecos_.size())) Crece();
}

void LineasOrdenadas::Vacia() {
    const bool aplazada = Aplaza();
    if (!aplazada) beginResetModel();
    Libera();
    entradas_.clear();
    libres_.clear();
    huecos_.clear();
    marcas_.clear();
    ocupados_ = 0;
    ultimaClave_.clear();
    if (!aplazada) endResetModel();
}

}  // namespace bv::diplomas
