#include "support/Ventana.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <vector>

#include "support/Espera.h"

namespace bv::test {

namespace {

// How many times each window has been shown: an answer takes a window shown
// after it was armed, and takes each showing once.
class Apariciones : public QObject {
public:
    static Apariciones& instancia() {
        static auto* a = [] {
            auto* n = new Apariciones;
            qApp->installEventFilter(n);
            return n;
        }();
        return *a;
    }
    int de(const QWidget* w) const { return cuenta_.value(w).veces; }
    // Whether the event loop runs deeper than where the window was shown: an
    // exec() shows its window, then runs its loop one level down.
    bool enSuBucle(const QWidget* w) const {
        return QThread::currentThread()->loopLevel() > cuenta_.value(w).nivel;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            Muestra& m = cuenta_[static_cast<QWidget*>(o)];
            ++m.veces;
            m.nivel = QThread::currentThread()->loopLevel();
        }
        return false;
    }

private:
    struct Muestra {
        int veces = 0;
        int nivel = 0;
    };
    QHash<const QWidget*, Muestra> cuenta_;
};

QList<QWidget*> Visibles() {
    QList<QWidget*> r;
    if (QWidget* m = QApplication::activeModalWidget()) r << m;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !r.contains(w)) r << w;
    return r;
}

QString Demangle(const char* nombre) {
    int estado = 0;
    char* d = abi::__cxa_demangle(nombre, nullptr, nullptr, &estado);
    const QString r = QString::fromUtf8(estado == 0 && d ? d : nombre);
    std::free(d);
    return r;
}

// Closes a window so that an exec() on it returns, even when it refuses.
void Cierra(QWidget* w) {
    QPointer<QWidget> v(w);
    if (auto* d = qobject_cast<QDialog*>(w))
        d->reject();
    else
        w->close();
    if (v && v->isVisible()) v->hide();
}

}  // namespace

struct Respuesta::Estado {
    enum Fase { Pendiente, Tomada, Atendida, Vencida } fase = Pendiente;
    QString tipo;
    std::function<bool(QWidget&)> es;
    std::function<void(QWidget&)> accion;
    int plazoMs = 0;
    QDeadlineTimer plazo;
    // The windows on screen when it was armed, with their showings then.
    QHash<const QWidget*, int> antes;

    bool abiertaDespues(const QWidget* w) const {
        const auto i = antes.constFind(w);
        return i == antes.cend() || *i != Apariciones::instancia().de(w);
    }
    void cierraLasAbiertas() {
        // The newest modal window first: the one whose exec() blocks the others.
        for (int vuelta = 0; vuelta < 50; ++vuelta) {
            QWidget* abierta = nullptr;
            for (QWidget* w : Visibles())
                if (abiertaDespues(w)) {
                    abierta = w;
                    break;
                }
            if (!abierta) return;
            Cierra(abierta);
        }
    }
};

namespace {

using Estado = Respuesta::Estado;

class Registro : public QObject {
public:
    static Registro& instancia() {
        static auto* r = new Registro;
        return *r;
    }

    void arma(const std::shared_ptr<Estado>& e) {
        armadas_.push_back(e);
        if (!sondeo_.isActive()) sondeo_.start();
    }
    // An answer its test never used fails that test; none outlives it.
    void terminaLaPrueba() {
        const auto armadas = std::move(armadas_);
        armadas_.clear();
        sondeo_.stop();
        for (const auto& e : armadas) {
            if (e->fase != Estado::Pendiente && e->fase != Estado::Tomada) continue;
            e->fase = Estado::Vencida;
            if (::testing::Test::HasFatalFailure()) continue;
            ADD_FAILURE() << "La ventana " << e->tipo.toStdString()
                          << " no se abrió antes del final de la prueba; en pantalla: "
                          << LoQueHayEnPantalla().toStdString();
            e->cierraLasAbiertas();
        }
    }
    bool hayPendientes() const {
        for (const auto& e : armadas_)
            if (e->fase == Estado::Pendiente) return true;
        return false;
    }

private:
    Registro() {
        sondeo_.setInterval(10);
        connect(&sondeo_, &QTimer::timeout, this, [this] { sondea(); });
    }

    void sondea() {
        // A copy: an answer may end meanwhile.
        const auto armadas = armadas_;
        for (const auto& e : armadas) {
            if (e->fase != Estado::Pendiente) continue;
            if (e->plazo.hasExpired()) {
                vence(*e);
                continue;
            }
            for (QWidget* w : Visibles()) {
                if (!e->abiertaDespues(w) || atendidas_.value(w, -1) == Apariciones::instancia().de(w)) continue;
                // A modal window only once its event loop runs: closed while
                // exec() is still showing it, exec() would wait for ever.
                if ((w->isModal() || w->windowModality() != Qt::NonModal) && !Apariciones::instancia().enSuBucle(w))
                    continue;
                if (!e->es(*w) || !TieneElTeclado(w)) continue;
                toma(e, w);
                break;
            }
        }
        if (!hayPendientes()) sondeo_.stop();
    }

    void toma(const std::shared_ptr<Estado>& e, QWidget* w) {
        e->fase = Estado::Tomada;
        atendidas_[w] = Apariciones::instancia().de(w);
        // Posted, not run from the timer: the timer does not fire again while
        // its handler runs, and the action may open a window answered in turn.
        QPointer<QWidget> v(w);
        QMetaObject::invokeMethod(
            this,
            [this, e, v] {
                if (e->fase != Estado::Tomada) return;
                if (!v || !v->isVisible()) {
                    e->fase = Estado::Pendiente;
                    sondeo_.start();
                    return;
                }
                // A failed check in the action leaves its window waiting:
                // its failures are seen here, then passed on to the test.
                ::testing::TestPartResultArray fallos;
                {
                    ::testing::ScopedFakeTestPartResultReporter intercepta(
                        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &fallos);
                    e->accion(*v);
                }
                e->fase = Estado::Atendida;
                bool fallo = false;
                for (int i = 0; i < fallos.size(); ++i) {
                    const auto& r = fallos.GetTestPartResult(i);
                    fallo = fallo || r.failed();
                    ::testing::internal::AssertHelper(r.type(), r.file_name(), r.line_number(), r.message()) =
                        ::testing::Message();
                }
                if (fallo) e->cierraLasAbiertas();
            },
            Qt::QueuedConnection);
    }

    void vence(Estado& e) {
        e.fase = Estado::Vencida;
        ADD_FAILURE() << "La ventana " << e.tipo.toStdString() << " no se abrió en " << e.plazoMs
                      << " ms; en pantalla: " << LoQueHayEnPantalla().toStdString();
        e.cierraLasAbiertas();
    }

    std::vector<std::shared_ptr<Estado>> armadas_;
    QHash<const QWidget*, int> atendidas_;
    QTimer sondeo_;
};

// Fails the running test when a modal window stays unanswered.
class Vigia : public QObject {
public:
    explicit Vigia(QObject* padre) : QObject(padre) {
        reloj_.setInterval(100);
        connect(&reloj_, &QTimer::timeout, this, [this] { mira(); });
        reloj_.start();
    }
    // A window left by an earlier test counts from the start of this one.
    void reinicia() { seguida_ = nullptr; }

private:
    void mira() {
        QWidget* m = QApplication::activeModalWidget();
        // An armed answer has its own deadline and closes what it finds.
        if (!m || Registro::instancia().hayPendientes()) {
            seguida_ = nullptr;
            return;
        }
        if (m != seguida_) {
            seguida_ = m;
            desde_.start();
            return;
        }
        if (desde_.elapsed() < PlazoVentanaMs()) return;
        ADD_FAILURE() << "Una ventana modal quedó sin respuesta " << PlazoVentanaMs()
                      << " ms y se cierra; en pantalla: " << LoQueHayEnPantalla().toStdString();
        seguida_ = nullptr;
        Cierra(m);
    }

    QTimer reloj_;
    QPointer<QWidget> seguida_;
    QElapsedTimer desde_;
};

// Its OnTestEnd runs before the printer's (end events go in reverse), so a
// failure it adds is reported with the test.
class ReiniciaVigia : public ::testing::EmptyTestEventListener {
public:
    explicit ReiniciaVigia(Vigia* v) : vigia_(v) {}
    void OnTestStart(const ::testing::TestInfo&) override {
        if (vigia_) vigia_->reinicia();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { Registro::instancia().terminaLaPrueba(); }

private:
    QPointer<Vigia> vigia_;
};

}  // namespace

bool TieneElTeclado(const QWidget* ventana) {
    if (!ventana) return false;
    const bool modal = ventana->isModal() || ventana->windowModality() != Qt::NonModal;
    if (!modal) return true;
    if (QApplication::activeWindow() != ventana) return false;
    const QWidget* foco = QApplication::focusWidget();
    return !foco || foco == ventana || ventana->isAncestorOf(foco);
}

int PlazoVentanaMs() {
    static const int plazo = [] {
        bool ok = false;
        const int ms = qEnvironmentVariableIntValue("BV_PLAZO_VENTANA_MS", &ok);
        return ok && ms > 0 ? ms : 30000;
    }();
    return plazo;
}

QString LoQueHayEnPantalla() {
    QStringList r;
    for (QWidget* w : Visibles()) {
        QString d = QString::fromLatin1(w->metaObject()->className());
        if (!w->objectName().isEmpty()) d += QStringLiteral(" \"%1\"").arg(w->objectName());
        if (!w->windowTitle().isEmpty()) d += QStringLiteral(" «%1»").arg(w->windowTitle());
        if (w == QApplication::activeModalWidget()) d += QStringLiteral(" (modal)");
        r << d;
    }
    return r.isEmpty() ? QStringLiteral("ninguna ventana") : r.join(QStringLiteral("; "));
}

Respuesta::Respuesta(std::shared_ptr<Estado> estado) : estado_(std::move(estado)) {}

bool Respuesta::espera() {
    if (!estado_) return false;
    auto fin = [this] { return estado_->fase == Estado::Atendida || estado_->fase == Estado::Vencida; };
    // The poll closes and fails on the deadline; the margin only guards
    // against a poll that never comes.
    if (!EsperaCondicion(fin, int(estado_->plazo.remainingTime()) + 5000) && estado_->fase != Estado::Tomada) {
        estado_->fase = Estado::Vencida;
        ADD_FAILURE() << "La ventana " << estado_->tipo.toStdString() << " no se abrió; en pantalla: "
                      << LoQueHayEnPantalla().toStdString();
        estado_->cierraLasAbiertas();
    }
    return estado_->fase == Estado::Atendida;
}

bool Respuesta::atendida() const { return estado_ && estado_->fase == Estado::Atendida; }

Respuesta Arma(const char* tipo, std::function<bool(QWidget&)> es, std::function<void(QWidget&)> accion,
               int plazoMs) {
    auto e = std::make_shared<Estado>();
    e->tipo = Demangle(tipo);
    e->es = std::move(es);
    e->accion = std::move(accion);
    e->plazoMs = plazoMs;
    e->plazo = QDeadlineTimer(plazoMs);
    for (QWidget* w : Visibles()) e->antes.insert(w, Apariciones::instancia().de(w));
    Registro::instancia().arma(e);
    return Respuesta(std::move(e));
}

void VigilaVentanas() {
    Apariciones::instancia();
    // The watch goes with the application; gtest owns (and deletes later) the listener.
    ::testing::UnitTest::GetInstance()->listeners().Append(new ReiniciaVigia(new Vigia(qApp)));
}

}  // namespace bv::test
