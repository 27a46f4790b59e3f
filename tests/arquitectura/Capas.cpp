#include "arquitectura/Capas.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <algorithm>

namespace bv::arquitectura {

namespace {

// Where a file lies: its layer (the folder under src/, a sub-folder listed
// as a layer of its own such as "qso/entrada", or "apps") and, inside
// src/platform, its sub-folder.
struct Lugar {
    QString capa;
    QString subcarpeta;
};

Lugar LugarDe(const QString& relativo, const QStringList& orden) {
    const QStringList partes = relativo.split(QLatin1Char('/'));
    if (partes.size() >= 2 && partes[0] == QLatin1String("apps")) return {QStringLiteral("apps"), partes[1]};
    if (partes.size() >= 3 && partes[0] == QLatin1String("src")) {
        if (partes[1] == QLatin1String("platform") && partes.size() >= 4) return {partes[1], partes[2]};
        if (partes.size() >= 4) {
            const QString sub = partes[1] + QLatin1Char('/') + partes[2];
            if (orden.contains(sub)) return {sub, QString()};
        }
        return {partes[1], QString()};
    }
    return {};
}

QString Lee(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return QString::fromUtf8(f.readAll());
}

// The platform sub-folders that each one may include: its own and those its
// library links, directly or through another, by the bv_add_library and
// target_link_libraries calls of its CMakeLists.txt.
QHash<QString, QSet<QString>> DependenciasPlataforma(const QString& raiz) {
    static const QRegularExpression llamada(
        QStringLiteral(R"((bv_add_library|target_link_libraries)\s*\(\s*(?:bv_)?(\w+)([^)]*)\))"));
    static const QRegularExpression dep(QStringLiteral(R"(\bbv_platform_(\w+)\b)"));
    QHash<QString, QString> carpetaDeBiblioteca;  // "platform_db" -> "db"
    QHash<QString, QSet<QString>> directas;       // by library
    const QDir plataforma(raiz + QStringLiteral("/src/platform"));
    for (const QString& sub : plataforma.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString texto = Lee(plataforma.filePath(sub + QStringLiteral("/CMakeLists.txt")));
        for (auto m = llamada.globalMatch(texto); m.hasNext();) {
            const auto encaje = m.next();
            const QString biblioteca = encaje.captured(2);
            if (encaje.captured(1) == QLatin1String("bv_add_library")) carpetaDeBiblioteca[biblioteca] = sub;
            for (auto d = dep.globalMatch(encaje.captured(3)); d.hasNext();)
                directas[biblioteca].insert(QStringLiteral("platform_") + d.next().captured(1));
        }
    }
    QHash<QString, QSet<QString>> permitidas;
    for (auto it = carpetaDeBiblioteca.cbegin(); it != carpetaDeBiblioteca.cend(); ++it) {
        QSet<QString> vistas;
        QStringList pendientes{it.key()};
        while (!pendientes.isEmpty()) {
            const QString b = pendientes.takeLast();
            if (vistas.contains(b)) continue;
            vistas.insert(b);
            for (const QString& d : directas.value(b)) pendientes.append(d);
        }
        for (const QString& b : vistas)
            if (carpetaDeBiblioteca.contains(b)) permitidas[it.value()].insert(carpetaDeBiblioteca[b]);
    }
    return permitidas;
}

// The folders that hold a file, outermost first, each named by its path under
// src/ ("qso", "qso/entrada") or under the root ("apps", "apps/Bv40"): the
// tree's folders, with src/ and apps/ side by side.
QStringList CarpetasDe(const QString& relativo) {
    QStringList partes = relativo.split(QLatin1Char('/'));
    partes.removeLast();
    if (!partes.isEmpty() && partes[0] == QLatin1String("src")) partes.removeFirst();
    QStringList carpetas;
    for (int i = 1; i <= partes.size(); ++i) carpetas.append(partes.mid(0, i).join(QLatin1Char('/')));
    return carpetas;
}

QString NombreCarpeta(const QString& carpeta) {
    return carpeta == QLatin1String("apps") || carpeta.startsWith(QLatin1String("apps/"))
               ? carpeta
               : QStringLiteral("src/") + carpeta;
}

// The lowest and highest layers of the files under a folder.
struct Alcance {
    int bajo = 0;
    int alto = 0;
};

// The file an include names, relative to the root: beside the including file
// first, then under src/ and apps/. Empty when it is none of them (a file made
// at build time); then its first folder says its layer, if it names one.
QString Resuelve(const QDir& raiz, const QString& carpetaIncluye, const QString& destino) {
    const QString junto = QDir::cleanPath(carpetaIncluye + QLatin1Char('/') + destino);
    if (QFileInfo(raiz.filePath(junto)).isFile()) return junto;
    for (const char* base : {"src/", "apps/"}) {
        const QString ruta = QString::fromLatin1(base) + destino;
        if (QFileInfo(raiz.filePath(ruta)).isFile()) return QDir::cleanPath(ruta);
    }
    return {};
}

}  // namespace

QStringList LeeOrdenCapas(const QString& markdown) {
    QStringList orden;
    bool dentro = false;
    for (const QString& linea : markdown.split(QLatin1Char('\n'))) {
        const QString t = linea.trimmed();
        if (!dentro) {
            dentro = t == QLatin1String("```capas");
            continue;
        }
        if (t.startsWith(QLatin1String("```"))) return orden;
        if (!t.isEmpty()) orden.append(t);
    }
    return {};  // no block, or one never closed
}

QVector<Fallo> CompruebaInclusiones(const QString& raizTexto, const QStringList& orden) {
    static const QRegularExpression inclusion(QStringLiteral(R"re(^\s*#\s*include\s*"([^"]+)")re"));
    // SQLite is the db layer's business: no other folder may depend on the engine.
    static const QRegularExpression motorSql(QStringLiteral(R"re(^\s*#\s*include\s*<sqlite3\.h>)re"));
    const QDir raiz(raizTexto);
    const auto plataforma = DependenciasPlataforma(raizTexto);
    QVector<Fallo> fallos;
    QSet<QString> carpetasSinCapa;

    QStringList ficheros;
    for (const char* base : {"src", "apps"}) {
        QDirIterator it(raiz.filePath(QString::fromLatin1(base)),
                        {QStringLiteral("*.h"), QStringLiteral("*.hpp"), QStringLiteral("*.cpp"),
                         QStringLiteral("*.cc"), QStringLiteral("*.cxx")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) ficheros.append(raiz.relativeFilePath(it.next()));
    }
    std::sort(ficheros.begin(), ficheros.end());

    // A folder sits on the layers of every file under it. An include from one
    // folder into a sibling needs the sibling wholly below it, or the tree
    // shows the layers crossed even where every include points down.
    QHash<QString, Alcance> alcances;
    for (const QString& fichero : ficheros) {
        const int nivel = int(orden.indexOf(LugarDe(fichero, orden).capa));
        if (nivel < 0) continue;
        for (const QString& carpeta : CarpetasDe(fichero)) {
            auto it = alcances.find(carpeta);
            if (it == alcances.end())
                alcances.insert(carpeta, {nivel, nivel});
            else
                *it = {std::min(it->bajo, nivel), std::max(it->alto, nivel)};
        }
    }
    const auto capasDe = [&orden](const Alcance& a) {
        return a.bajo == a.alto ? orden[a.bajo] : orden[a.bajo] + QStringLiteral(" a ") + orden[a.alto];
    };

    for (const QString& fichero : ficheros) {
        const Lugar origen = LugarDe(fichero, orden);
        if (origen.capa.isEmpty()) continue;
        const int nivelOrigen = int(orden.indexOf(origen.capa));
        if (nivelOrigen < 0) {
            const QString carpeta =
                origen.capa == QLatin1String("apps") ? origen.capa : QStringLiteral("src/") + origen.capa;
            if (!carpetasSinCapa.contains(carpeta)) {
                carpetasSinCapa.insert(carpeta);
                fallos.append(
                    {fichero, 0, QStringLiteral("la carpeta %1 no está en el orden de capas").arg(carpeta)});
            }
            continue;
        }
        const QString carpetaIncluye = QFileInfo(fichero).path();
        const QStringList carpetasOrigen = CarpetasDe(fichero);
        const QStringList lineas = Lee(raiz.filePath(fichero)).split(QLatin1Char('\n'));
        const bool capaDb =
            origen.capa == QLatin1String("platform") && origen.subcarpeta == QLatin1String("db");
        for (int n = 0; n < lineas.size(); ++n) {
            if (!capaDb && motorSql.match(lineas[n]).hasMatch()) {
                fallos.append({fichero, n + 1, QStringLiteral("«sqlite3.h» solo se incluye en platform/db")});
                continue;
            }
            const auto encaje = inclusion.match(lineas[n]);
            if (!encaje.hasMatch()) continue;
            const QString destino = encaje.captured(1);
            QString relativo = Resuelve(raiz, carpetaIncluye, destino);
            if (relativo.isEmpty()) {
                const QString primera = destino.section(QLatin1Char('/'), 0, 0);
                if (!destino.contains(QLatin1Char('/')) || !orden.contains(primera)) continue;
                relativo = QStringLiteral("src/") + destino;
            }
            const Lugar llegada = LugarDe(relativo, orden);
            const int nivelLlegada = int(orden.indexOf(llegada.capa));
            const int linea = n + 1;
            if (llegada.capa.isEmpty()) {
                fallos.append(
                    {fichero, linea, QStringLiteral("«%1» queda fuera de src/ y apps/").arg(destino)});
            } else if (nivelLlegada < 0) {
                fallos.append({fichero, linea,
                               QStringLiteral("«%1» está en %2, que no está en el orden de capas")
                                   .arg(destino, llegada.capa)});
            } else if (nivelLlegada > nivelOrigen) {
                fallos.append({fichero, linea,
                               QStringLiteral("«%1» está en la capa %2, por encima de %3")
                                   .arg(destino, llegada.capa, origen.capa)});
            } else if (origen.capa == QLatin1String("platform") && llegada.capa == origen.capa &&
                       llegada.subcarpeta != origen.subcarpeta &&
                       !plataforma.value(origen.subcarpeta).contains(llegada.subcarpeta)) {
                fallos.append(
                    {fichero, linea,
                     QStringLiteral("«%1»: platform/%2 no depende de platform/%3 en su CMakeLists.txt")
                         .arg(destino, origen.subcarpeta, llegada.subcarpeta)});
            } else {
                // The two sibling folders where the paths part; none when one holds the other.
                const QStringList carpetasLlegada = CarpetasDe(relativo);
                const qsizetype comunes = std::min(carpetasOrigen.size(), carpetasLlegada.size());
                qsizetype i = 0;
                while (i < comunes && carpetasOrigen[i] == carpetasLlegada[i]) ++i;
                if (i == comunes) continue;
                const auto desde = alcances.constFind(carpetasOrigen[i]);
                const auto hasta = alcances.constFind(carpetasLlegada[i]);
                if (desde == alcances.cend() || hasta == alcances.cend() || hasta->alto <= desde->bajo)
                    continue;
                fallos.append({fichero, linea,
                               QStringLiteral("«%1» está en la carpeta %2 (%3), que no queda por debajo de "
                                              "%4 (%5)")
                                   .arg(destino, NombreCarpeta(carpetasLlegada[i]), capasDe(*hasta),
                                        NombreCarpeta(carpetasOrigen[i]), capasDe(*desde))});
            }
        }
    }
    return fallos;
}

QString Describe(const QVector<Fallo>& fallos) {
    QString texto;
    for (const Fallo& f : fallos)
        texto += QStringLiteral("%1:%2: %3\n").arg(f.fichero).arg(f.linea).arg(f.motivo);
    return texto;
}

}  // namespace bv::arquitectura
