#include "countries/SinBureau.h"

#include "platform/db/Database.h"
#include "platform/ui/MessageBox.h"

namespace bv::paises {

namespace {

// data/paises/sin-bureau.txt, as the build found it.
constexpr char kTextoSinBureau[] =
#include "SinBureauTexto.inc"
    ;

}  // namespace

ListaSinBureau& PrefijosSinBureau() {
    static ListaSinBureau lista;
    return lista;
}

QStringList ClavesSinBureau() {
    QStringList claves;
    for (const QString& linea : QString::fromUtf8(kTextoSinBureau).split(u'\n')) {
        const QString valor = linea.trimmed();
        if (!valor.isEmpty() && !valor.startsWith(u'#')) claves.append(valor);
    }
    return claves;
}

void CargaPrefijosSinBureau() {
    ListaSinBureau& lista = PrefijosSinBureau();
    const QStringList claves = ClavesSinBureau();
    for (std::size_t i = 1; i < lista.size(); ++i)
        lista[i] = i - 1 < std::size_t(claves.size()) ? claves[qsizetype(i - 1)] : QString();
}

void MarcaPaisesSinBureau(const QString& basePaises, QWidget* parent) {
    const ListaSinBureau& lista = PrefijosSinBureau();
    QStringList faltan;
    {
        auto base = db::Database::open(basePaises);
        db::Transaction escritura(*base);
        // By key, also on an old table without its index.
        for (std::size_t i = 1; i < lista.size() && !lista[i].isEmpty(); ++i) {
            if (base->execute(QStringLiteral("UPDATE Dxcc SET PaisSinBureau = 1 WHERE Dxcc = ?"), {lista[i]}) == 0)
                faltan.append(lista[i]);
        }
        escritura.commit();
    }
    // Told once the marks are stored, in list order.
    for (const QString& clave : faltan) ui::msgBox(QStringLiteral("No hay País = ") + clave, ui::Buttons::Ok,
                                                   ui::Icon::None, QString(), parent);
}

}  // namespace bv::paises
