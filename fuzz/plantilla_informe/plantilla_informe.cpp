// The report template reader over a template file of the program folder:
// any bytes give a template or a ReportError, never a crash; a label sheet
// that is accepted fits its A4 page and names only plain field names, as
// does a one-row form.

#include <QRegularExpression>
#include <cmath>

#include "platform/report/Report.h"
#include "support/Fuzz.h"

using namespace bv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Inicia(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    report::Template t;
    try {
        t = report::parseTemplate(fuzz::Bytes(datos, largo));
    } catch (const report::ReportError&) {
        return 0;
    }
    static const QRegularExpression nombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!nombre.match(t.table).hasMatch())
        fuzz::Falla("tabla con nombre simple", __FILE__, __LINE__, t.table);
    const report::LabelGrid& g = t.labels;
    if (g.rows > 0) {
        if (g.columns <= 0 || g.rows > 100 || g.columns > 20 || g.lines.isEmpty())
            fuzz::Falla("rejilla de etiquetas válida", __FILE__, __LINE__);
        if (g.columns * g.widthMm > 210.5 || g.topMm + g.rows * g.heightMm > 297.5 || g.widthMm <= 0 ||
            g.heightMm <= 0 || g.topMm < 0 || !std::isfinite(g.widthMm + g.heightMm + g.topMm))
            fuzz::Falla("rejilla dentro de la hoja A4", __FILE__, __LINE__);
        for (const QString& l : g.lines)
            if (!nombre.match(l).hasMatch()) fuzz::Falla("línea con nombre simple", __FILE__, __LINE__, l);
    } else if (!t.items.isEmpty()) {
        if (!t.columns.isEmpty()) fuzz::Falla("impreso sin columnas", __FILE__, __LINE__);
        for (const auto& item : t.items)
            if (!nombre.match(item.field).hasMatch())
                fuzz::Falla("dato con nombre simple", __FILE__, __LINE__, item.field);
    } else if (t.columns.isEmpty()) {
        fuzz::Falla("informe con columnas", __FILE__, __LINE__);
    }
    return 0;
}
