#pragma once

// The awards window on a program folder with a countries database and
// awards put in, driven as the operator drives it.

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include "ApoyoDiplomas.h"
#include "awards/diploma/FZudevivo.h"
#include "platform/db/Database.h"

namespace bv::test {

using bv::diplomas::FZudevivo;

// A program folder with a countries database and awards put in.
struct Carpeta : CarpetaDiplomas {
    Carpeta() {
        auto paises = db::Database::create(file(QStringLiteral("Terbalo.Mdb")));
        paises->createTable({QStringLiteral("Dxcc"),
                             {db::FieldDef::text(QStringLiteral("Dxcc"), 10), db::FieldDef::text(QStringLiteral("Pais"), 50)},
                             {}});
        for (const auto& [k, p] : {std::pair{"281", "ESPAÑA"}, {"227", "FRANCIA"}, {"149", "AZORES"}})
            paises->execute(QStringLiteral("INSERT INTO Dxcc VALUES (?, ?)"),
                            {QString::fromLatin1(k), QString::fromUtf8(p)});
        paises->close();
    }
    void Diploma(qint32 n, const QString& nombre, const QString& criterio = QStringLiteral("Paises"),
                 const QString& otros = {}, const QVariantList& valores = {}) {
        auto b = Abre(QStringLiteral("Zudevivo.Mdb"));
        QVariantList v{n, nombre, criterio};
        v += valores;
        QString marcas = QStringLiteral("?, ?, ?");
        for (int i = 0; i < valores.size(); ++i) marcas += QStringLiteral(", ?");
        b->execute(QStringLiteral("INSERT INTO Diploma (NumeroDiploma, Diploma, Criterio%1) VALUES (%2)")
                       .arg(otros.isEmpty() ? QString() : QStringLiteral(", ") + otros, marcas),
                   v);
    }
    void Filas(const char* tabla, qint32 n, std::initializer_list<QVariantList> filas) {
        auto b = Abre(QStringLiteral("Zudevivo.Mdb"));
        for (const QVariantList& f : filas) {
            QVariantList v{n};
            v += f;
            QString marcas = QStringLiteral("?");
            for (int i = 0; i < f.size(); ++i) marcas += QStringLiteral(", ?");
            const QStringList columnas = Campos(QStringLiteral("Zudevivo.Mdb"), QString::fromLatin1(tabla));
            b->execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(QString::fromLatin1(tabla), columnas.mid(0, f.size() + 1).join(QLatin1Char(',')), marcas),
                       v);
        }
    }
};

struct Ventana {
    FZudevivo v{[](int) {}};
    QStringList dialogos;
    bool Arranca() {
        v.Lugares().AbreDialogo = [this](const QString& d) {
            dialogos << d;
            v.show();
        };
        if (!v.Load()) return false;
        v.show();
        (void)QTest::qWaitFor([this] { return !v.PrimeraActivacion(); }, 10000);
        return !v.PrimeraActivacion();
    }
    template <typename W = QWidget>
    W* w(const char* nombre) const {
        return v.findChild<W*>(QString::fromLatin1(nombre));
    }
    QStringList Lineas(const char* lista) const {
        QStringList l;
        auto* x = w<QListWidget>(lista);
        for (int i = 0; i < x->count(); ++i) l << x->item(i)->text();
        return l;
    }
    QString Texto(const char* caja) const { return w<QLineEdit>(caja)->text(); }
    QStringList Habilitados() const {
        QStringList l;
        for (const char* b : {"Alta", "Modificar", "BorraReg", "Aceptar", "Cancelar", "Salir", "Estadist"})
            if (w<QPushButton>(b)->isEnabled()) l << QString::fromLatin1(b);
        return l;
    }
    void Mueve(const char* marco, QPoint dentro = {20, 30}) {
        QWidget* m = w(marco);
        const QPoint p = m->mapTo(&v, dentro);
        QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(v.mapToGlobal(p)), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QApplication::sendEvent(&v, &e);
    }
    void Pulsa(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QWidget* f = v.focusWidget() ? v.focusWidget() : &v;
        QTest::keyClick(f, k, m);
    }
};

inline void Pon(Ventana& z, const char* lista, const QStringList& lineas) {
    auto* l = z.w<QListWidget>(lista);
    l->clear();
    l->addItems(lineas);
}

// F1, the name and criterion, the lists as the dialogs leave them.
inline void Nuevo(Ventana& z, const QString& nombre, const QString& criterio = QStringLiteral("Paises")) {
    z.Pulsa(Qt::Key_F1);
    z.w<QLineEdit>("Diploma")->setText(nombre);
    auto* c = z.w<QComboBox>("ListaCriterios");
    c->setCurrentIndex(c->findText(criterio));
    Pon(z, "ListaBandas", {"20M"});
    Pon(z, "ListaModos", {"SSB"});
    Pon(z, "ListaPaises", {"281--->ESPAÑA"});
}

}  // namespace bv::test
