#include "countries/Indicativo.h"

#include "comun/Valores.h"

namespace bv::paises {

bool EsSufijoConocido(const QString& texto) {
    static const QString sufijos[] = {"P", "M", "MM", "MA", "QRP", "P/QRP", "M/QRP", "MM/QRP", "MA/QRP"};
    for (const QString& s : sufijos)
        if (texto == s) return true;
    return false;
}

void SeparaIndicativoBarra(QString& indicativo, QString& barra) {
    barra.clear();
    const qsizetype barra1 = indicativo.indexOf(QLatin1Char('/'));
    if (barra1 < 0) return;
    const QString a = indicativo.left(barra1);
    const QString b = indicativo.mid(barra1 + 1);
    if (EsSufijoConocido(b)) {
        indicativo = a;
        barra = QLatin1Char('/') + b;
        return;
    }
    const qsizetype barra2 = b.indexOf(QLatin1Char('/'));
    if (barra2 < 0) {
        if (b.size() <= 3 && a.size() > 3) {
            indicativo = a;
            barra = QLatin1Char('/') + b;
        } else {
            indicativo = b;
            barra = a + QLatin1Char('/');
        }
        return;
    }
    const QString c = b.left(barra2);
    const QString d = b.mid(barra2 + 1);
    if (a.size() <= 3) {
        indicativo = c;
        barra = a + QLatin1Char('/') + d;
    } else {
        indicativo = a;
        barra = b;
    }
}

void UneIndicativoBarra(QString& indicativo, const QString& barra) {
    static const QString sufijosDelante[] = {"P/", "M/", "MM/", "MA/", "QRP/"};
    for (const QString& s : sufijosDelante) {
        if (barra == s) {
            // A suffix typed before the callsign goes back after it.
            indicativo += QLatin1Char('/') + barra.left(barra.size() - 1);
            return;
        }
    }
    if (barra.endsWith(QLatin1Char('/'))) {
        indicativo = barra + indicativo;
    } else if (barra.startsWith(QLatin1Char('/'))) {
        indicativo += barra;
    } else {
        const qsizetype s = barra.indexOf(QLatin1Char('/'));
        if (s >= 0) indicativo = barra.left(s + 1) + indicativo + barra.mid(s);
    }
}

void ComponeIndicativoBarra(QString& indicativo, QString& barra) {
    static const QString sufijosDelante[] = {"P/", "M/", "MM/", "MA/", "QRP/"};
    for (const QString& s : sufijosDelante) {
        if (barra == s) {
            barra = QLatin1Char('/') + s.left(s.size() - 1);
            break;
        }
    }
    if (barra.isEmpty()) return;
    indicativo = barra.startsWith(QLatin1Char('/')) ? indicativo + barra : barra + indicativo;
}

void NormalizaIndicativoBarra(QString& indicativo) {
    const qsizetype barra1 = indicativo.indexOf(QLatin1Char('/'));
    if (barra1 < 0) return;
    const QString a = indicativo.left(barra1);
    QString b = indicativo.mid(barra1 + 1);
    if (b == QLatin1String("M") || b == QLatin1String("P") || b == QLatin1String("MM") ||
        b == QLatin1String("MA"))
        return;
    const qsizetype barra2 = b.indexOf(QLatin1Char('/'));
    if (barra2 >= 0) b.truncate(barra2);
    if (comun::EsNumero(b))
        indicativo = a + QLatin1String("/P");
    else if (b.size() < a.size())
        indicativo = b + QLatin1Char('/') + a;
    else
        indicativo = a + QLatin1Char('/') + b;
}

void ConvierteTipoEstacionEnBarra(QString& situacion) {
    static const struct {
        const char16_t* nombre;
        const char* sufijo;
    } tabla[] = {
        {u"Móvil", "/M"},       {u"Móvil M.", "/MM"},   {u"Móvil A.", "/MA"},
        {u"Portable", "/P"},    {u"QRP", "/QRP"},       {u"QRP Móvil", "/M/QRP"},
        {u"QRP MM", "/MM/QRP"}, {u"QRP MA", "/MA/QRP"}, {u"QRP Portable", "/P/QRP"},
    };
    for (const auto& fila : tabla) {
        if (situacion == QStringView(fila.nombre)) {
            situacion = QString::fromLatin1(fila.sufijo);
            return;
        }
    }
}

}  // namespace bv::paises
