#pragma once

// What an event handler throws is caught where the handler starts: Qt's own
// frames between the event and the handler are built without unwinding, so an
// exception that crossed them would skip their destructors. The operator sees
// the error's text in an "ERROR" box, the trace keeps it, and the window goes
// on taking events.
//
//   ui::Conecta(boton, &QPushButton::clicked, this, &Ventana::Click);
//   ui::Conecta(boton, &QPushButton::clicked, this, [this] { ... });
//   QTimer::singleShot(0, this, ui::Protegido([this] { ... }));
//   void Ventana::keyPressEvent(QKeyEvent* e) try { ... } catch (...) { ui::InformaDelError(); }

#include <QObject>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace bv::ui {

// Shows the exception being handled (call it only inside a catch block): its
// text, or "Se ha producido un error inesperado." when it has none, in an
// "ERROR" box on the window thread, and a line in the trace.
void InformaDelError() noexcept;

// The same, with the place named in the trace line ("Error en <donde>: ...").
// The application object's last guard names the receiver and the event.
void InformaDelErrorEn(const QString& donde) noexcept;

// A slot, lambda or function that reports what it throws instead of passing it
// on. It takes the arguments its target takes, so connect gives it the same
// ones it would give the target.
template <class F>
class Protegido {
public:
    explicit Protegido(F f) : f_(std::move(f)) {}

    template <class... A>
        requires std::invocable<F&, A...>
    void operator()(A&&... argumentos) {
        try {
            std::invoke(f_, std::forward<A>(argumentos)...);
        } catch (...) {
            InformaDelError();
        }
    }

private:
    F f_;
};

// A member function of an object, bound to it.
template <class Objeto, class Metodo>
class MiembroProtegido {
public:
    MiembroProtegido(Objeto* objeto, Metodo metodo) : objeto_(objeto), metodo_(metodo) {}

    template <class... A>
        requires std::invocable<Metodo, Objeto*, A...>
    void operator()(A&&... argumentos) {
        try {
            std::invoke(metodo_, objeto_, std::forward<A>(argumentos)...);
        } catch (...) {
            InformaDelError();
        }
    }

private:
    Objeto* objeto_;
    Metodo metodo_;
};

// QObject::connect with the slot protected. The connection lives as long as the
// context object, as connect's own does.
template <class Emisor, class Senal, class Contexto, class Slot>
QMetaObject::Connection Conecta(Emisor&& emisor, Senal senal, Contexto* contexto, Slot slot,
                                Qt::ConnectionType tipo = Qt::AutoConnection) {
    if constexpr (std::is_member_function_pointer_v<Slot>) {
        using Objeto = std::remove_const_t<Contexto>;
        return QObject::connect(std::forward<Emisor>(emisor), senal, contexto,
                                MiembroProtegido<Objeto, Slot>(const_cast<Objeto*>(contexto), slot), tipo);
    } else {
        return QObject::connect(std::forward<Emisor>(emisor), senal, contexto, Protegido<Slot>(std::move(slot)),
                                tipo);
    }
}

// Without a context object: the connection lives as long as the sender.
template <class Emisor, class Senal, class Slot>
QMetaObject::Connection Conecta(Emisor&& emisor, Senal senal, Slot slot) {
    return QObject::connect(std::forward<Emisor>(emisor), senal, Protegido<Slot>(std::move(slot)));
}

}  // namespace bv::ui
