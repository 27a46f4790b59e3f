#pragma once

// The warnings of one logging category while it lives, the other messages
// passed on to the handler that was there before. Nested ones each take
// their own category; they end in the reverse order of their start.

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

namespace bv::test {

class Traza {
public:
    explicit Traza(const char* categoria) : categoria_(categoria), previa_(activa_) {
        if (!previa_) anterior_ = qInstallMessageHandler(&Traza::recibe);
        activa_ = this;
    }
    ~Traza() {
        activa_ = previa_;
        if (!previa_) qInstallMessageHandler(anterior_);
    }
    Traza(const Traza&) = delete;
    Traza& operator=(const Traza&) = delete;

    const QStringList& lineas() const { return lineas_; }

private:
    static void recibe(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
        if (tipo == QtWarningMsg && contexto.category)
            for (Traza* t = activa_; t; t = t->previa_)
                if (qstrcmp(contexto.category, t->categoria_) == 0) {
                    t->lineas_.append(texto);
                    return;
                }
        if (anterior_) anterior_(tipo, contexto, texto);
    }

    static inline Traza* activa_ = nullptr;
    static inline QtMessageHandler anterior_ = nullptr;
    const char* categoria_;
    Traza* previa_;
    QStringList lineas_;
};

}  // namespace bv::test
