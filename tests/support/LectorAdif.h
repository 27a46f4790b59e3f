#pragma once

// A small strict reader of ADIF files, written from the format's grammar
// and independent of the writer: free text up to "<EOH>" (fields in it are
// read as the header's), then records of "<NAME:len[:type]>data" fields,
// each record closed by "<EOR>". `len` counts bytes of the file as it
// stands (Windows-1252 here). Between fields only line ends are accepted;
// a length that runs past the data, a field without its "<EOR>", or a tag
// that is not a name throws.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <stdexcept>
#include <string>

namespace bv::test {

struct CampoAdif {
    QByteArray nombre;  // upper case
    QByteArray valor;
};
using RegistroAdif = QList<CampoAdif>;

struct FicheroAdif {
    QByteArray textoCabecera;  // what comes before the header's first field
    RegistroAdif cabecera;
    QList<RegistroAdif> registros;
};

inline const QByteArray* Valor(const RegistroAdif& r, const char* nombre) {
    for (const CampoAdif& c : r)
        if (c.nombre == nombre) return &c.valor;
    return nullptr;
}

inline FicheroAdif LeeAdif(const QByteArray& d) {
    auto falla = [](qsizetype donde, const std::string& que) {
        throw std::runtime_error("ADIF, byte " + std::to_string(donde) + ": " + que);
    };
    FicheroAdif f;
    qsizetype i = 0;
    const qsizetype n = d.size();
    // A file that starts with "<" has no header.
    bool enCabecera = n > 0 && d[0] != '<';
    if (enCabecera) {
        const qsizetype primero = d.indexOf('<');
        f.textoCabecera = d.left(primero < 0 ? n : primero);
        i = primero < 0 ? n : primero;
        if (primero < 0) falla(n, "sin <EOH>");
    }
    RegistroAdif actual;
    while (i < n) {
        const char c = d[i];
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '<') falla(i, "texto fuera de un campo");
        const qsizetype cierre = d.indexOf('>', i);
        if (cierre < 0) falla(i, "etiqueta sin '>'");
        const QByteArray etiqueta = d.mid(i + 1, cierre - i - 1);
        const QList<QByteArray> partes = etiqueta.split(':');
        const QByteArray nombre = partes[0].toUpper();
        if (nombre.isEmpty()) falla(i, "etiqueta vacía");
        for (char x : nombre)
            if (!((x >= 'A' && x <= 'Z') || (x >= '0' && x <= '9') || x == '_')) falla(i, "nombre no válido");
        i = cierre + 1;
        if (partes.size() == 1) {
            if (nombre == "EOH") {
                if (!enCabecera) falla(i, "<EOH> fuera de la cabecera");
                f.cabecera = actual;
                actual.clear();
                enCabecera = false;
            } else if (nombre == "EOR") {
                if (enCabecera) falla(i, "<EOR> en la cabecera");
                f.registros.append(actual);
                actual.clear();
            } else {
                falla(i, "etiqueta sin longitud");
            }
            continue;
        }
        if (partes.size() > 3) falla(i, "etiqueta mal formada");
        bool ok = false;
        const int largo = partes[1].toInt(&ok);
        if (!ok || largo < 0 || partes[1].startsWith('+') || partes[1].startsWith(' '))
            falla(i, "longitud no válida");
        if (i + largo > n) falla(i, "la longitud pasa del final");
        actual.append({nombre, d.mid(i, largo)});
        i += largo;
        if (i < n && d[i] != '<' && d[i] != '\r' && d[i] != '\n') falla(i, "la longitud no cierra el valor");
    }
    if (enCabecera) falla(n, "sin <EOH>");
    if (!actual.isEmpty()) falla(n, "registro sin <EOR>");
    return f;
}

}  // namespace bv::test
