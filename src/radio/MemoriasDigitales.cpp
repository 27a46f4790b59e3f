#include "radio/MemoriasDigitales.h"

#include <QPushButton>

#include "platform/db/Database.h"
#include "radio/EstadoCat.h"
#include "radio/VentanaCat.h"

namespace bv::radio {

GlobalesDigitales& Digital() {
    static GlobalesDigitales estado;
    return estado;
}

void LeeMemoriasDigitalesQso(VentanaCat& v, db::Database& libro) {
    GlobalesDigitales& d = Digital();
    std::unique_ptr<db::Recordset> fila;
    try {
        if (!libro.hasTable(QStringLiteral("ConfiguracionDigital"))) return;
        fila = libro.openRecordset(QStringLiteral("SELECT * FROM ConfiguracionDigital"),
                                   db::RecordsetType::Snapshot);
        if (fila->eof()) return;
        auto valor = [&](const QString& campo) {
            const int i = fila->fieldIndex(campo);
            return i < 0 ? QVariant() : fila->value(i);
        };
        d.PuertoPttDigital = valor(QStringLiteral("PuertoDig")).toInt();
        d.TarjetaSonidoDigital = valor(QStringLiteral("TarjetaSonido")).toInt();
        d.RtsPttDigital = valor(QStringLiteral("RtsDig")).toBool();
        d.PttPorCat = valor(QStringLiteral("CATDig")).toBool();
        d.NumeroAbreviadoDigital = valor(QStringLiteral("NumAbreviadaDig")).toBool();
        d.RepetirDigital = valor(QStringLiteral("RepetirDig")).toBool();
        d.RepeticionCqDigital[1] = valor(QStringLiteral("SegundosDig")).toInt();
        for (int n = 1; n <= kMemoriasDigitales; ++n) {
            d.NombreMemoriaDigital[n] = valor(QStringLiteral("Nombre%1").arg(n)).toString();
            d.MemoriaDigital[n] = valor(QStringLiteral("Mem%1").arg(n)).toString();
        }
    } catch (const db::DbError&) {
        // The captions stay as they were; the settings are read again at the next press.
        return;
    }
    static const int botones[] = {28, 29, 30, 31, 32, 33, 34, 41, 42, 43, 44};
    static const char* const teclas[] = {"&0 ", "&1 ", "&2 ", "&3 ", "&4 ", "&5 ",
                                         "&6 ", "&7 ", "&8 ", "&9 ", "&A "};
    const int primera = Cat().JuegoMemoriasDigitales ? 1 : 12;
    for (int i = 0; i < 11; ++i)
        if (QPushButton* b = v.Panel().CatBoton(botones[i]))
            b->setText(QString::fromLatin1(teclas[i]) + d.NombreMemoriaDigital[primera + i]);
}

}  // namespace bv::radio
