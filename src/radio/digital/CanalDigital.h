#pragma once

// The windows of the modem's extra receive channels 1 to 3: the channel's
// mode and speed lists, level meter and spectrum view, decoded text, S/N and
// estimated IMD. One design built for each channel number; the mode, speed,
// word and closing handlers address the QSO window FormularioActivo names.

#include <QWidget>

#include "platform/ui/ControlArray.h"

class QComboBox;
class QLabel;
class QTextEdit;

namespace bv::modem {
class XMMVView;
class XMMVLvl;
}  // namespace bv::modem

namespace bv::radio {

class CanalDigital : public QWidget {
    Q_OBJECT
public:
    explicit CanalDigital(int canal);
    int Canal() const { return canal_; }

    QComboBox* CBmode = nullptr;
    QComboBox* CBSpeed = nullptr;
    modem::XMMVLvl* XMMVLvl = nullptr;
    modem::XMMVView* XMMVView = nullptr;
    QTextEdit* RxDigital = nullptr;
    ui::ControlArray<QLabel> Label38{QStringLiteral("Label38")};

    // Pixels of a length of the design (twips), scaled as the QSO windows are.
    static int Pixeles(int twips, bool ancho);

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void EligeModo();
    void EligeVelocidad();
    int canal_;
};

// Channel window n (1 to 3), created hidden when there is none.
CanalDigital& VentanaCanalDigital(int canal);
// The window when it exists, else null.
CanalDigital* CanalDigitalExistente(int canal);
// Deletes the three windows without their closing steps.
void BorraCanalesDigitales();

}  // namespace bv::radio
