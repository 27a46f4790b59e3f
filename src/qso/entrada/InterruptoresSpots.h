#pragma once

// The two switches of the cluster panel of the nets and logbook windows:
// every new spot spoken (VozON / VozOff) and announced by its band's alert
// sound (NotaSi / NotaNo). The visible button of each pair names the state
// in force; clicking it switches. The values live in the window's
// ClusterQso; entering cluster mode sets them, and the buttons follow as
// the panel is shown.

#include <QObject>

class QPushButton;
class QWidget;

namespace bv::qso {

class ClusterQso;

class InterruptoresSpots : public QObject {
    Q_OBJECT
public:
    // Adds the four buttons to the layout of `panel` (a box layout).
    InterruptoresSpots(ClusterQso& cluster, QWidget* panel);

    QPushButton* VozON;
    QPushButton* VozOff;
    QPushButton* NotaSi;
    QPushButton* NotaNo;

    // The buttons shown and hidden by the values.
    void Refleja();
    void Habilita(bool habilitados);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    ClusterQso& cluster_;
};

}  // namespace bv::qso
