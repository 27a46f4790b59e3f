#pragma once

// The include-direction check: every #include "..." of src/ and apps/ must
// point to its own layer or a lower one, in the order that
// docs/ARCHITECTURE.md writes down, and from one folder into another only when
// the other folder lies wholly below it. Sub-folders of src/platform may
// include each other only along the dependencies that their CMakeLists.txt
// declare.

#include <QString>
#include <QStringList>
#include <QVector>

namespace bv::arquitectura {

// The lines of the ```capas block of a Markdown text, lowest layer first;
// empty when the text has no such block.
QStringList LeeOrdenCapas(const QString& markdown);

struct Fallo {
    QString fichero;  // relative to the root
    int linea = 0;
    QString motivo;
};

// Checks the sources under `raiz`/src and `raiz`/apps against `orden`.
QVector<Fallo> CompruebaInclusiones(const QString& raiz, const QStringList& orden);

QString Describe(const QVector<Fallo>& fallos);

}  // namespace bv::arquitectura
