#pragma once

// The main window of the awards program: its load (databases of the current
// logbook, window size, the award fields an older database lacks), its
// first activation (own station, further fields, scratch tables, the mode
// lists, the awards database kept open, the province tables) and its exit.
// The window closes only through Salir. Until the award commands land, all
// is disabled but Salir.

#include <QWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace bv::diplomas {

class FZudevivo : public QWidget {
    Q_OBJECT

public:
    // `termina` ends the program (the event loop) with its code; by default
    // QCoreApplication::exit.
    explicit FZudevivo(std::function<void(int)> termina = {}, QWidget* parent = nullptr);
    ~FZudevivo() override;

    // The load, in its order. False when the program had to end (the
    // message shown, `termina` called).
    bool Load();
    // Every activation: the caption; the first one also the start-up.
    void Activacion();

    bool PrimeraActivacion() const { return primeraActivacion_; }
    bool CierrePermitido() const { return cierrePermitido_; }
    bool Terminado() const { return terminado_; }

protected:
    bool event(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    void construye();
    void SalirClick();
    void ArranqueActivacion();
    void ponTitulo();
    // Runs a step; on a database error shows the message naming the file and ends.
    bool paso(const QString& base, const std::function<void()>& cuerpo);
    void termina(int codigo);
    void DesactivaTodoMenosSalir();

    std::function<void(int)> termina_;
    bool primeraActivacion_ = true;
    bool cierrePermitido_ = false;
    bool enArranque_ = false;
    bool terminado_ = false;
    QGroupBox* panelConcurso_ = nullptr;
    QPushButton* salir_ = nullptr;
};

// The program: the window loaded, shown in its normal state, the event loop.
int EjecutaZudevivo(QApplication& aplicacion);

}  // namespace bv::diplomas
