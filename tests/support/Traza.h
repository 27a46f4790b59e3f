#pragma once

// The warnings of one logging category while it lives, the others passed on
// to the handler that was there before.

#include <QLoggingCategory>
#include <QString>
#include <QStringList>

namespace bv::test {

class Traza {
public:
    explicit Traza(const char* categoria) {
        categoria_ = categoria;
        mensajes_ = &lineas_;
        anterior_ = qInstallMessageHandler(
            [](QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
                if (tipo == QtWarningMsg && contexto.category && qstrcmp(contexto.category, categoria_) == 0)
                    mensajes_->append(texto);
                else if (anterior_)
                    anterior_(tipo, contexto, texto);
            });
    }
    ~Traza() {
        qInstallMessageHandler(anterior_);
        mensajes_ = nullptr;
    }
    Traza(const Traza&) = delete;
    Traza& operator=(const Traza&) = delete;

    const QStringList& lineas() const { return lineas_; }

private:
    static inline const char* categoria_ = nullptr;
    static inline QStringList* mensajes_ = nullptr;
    static inline QtMessageHandler anterior_ = nullptr;
    QStringList lineas_;
};

}  // namespace bv::test
