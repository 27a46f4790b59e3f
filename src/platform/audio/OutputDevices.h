#pragma once

// The sound outputs, one enumeration for every program that lists them, so
// that a position in the list names the same device in all of them: a device
// the system cannot name keeps its place under a label of its own.

#include <QByteArray>
#include <QList>
#include <QString>

namespace bv::audio {

struct OutputDevice {
    QString name;       // the system's product name; empty when it has none
    bool null = false;  // the null output: takes the buffers in real time, plays no sound
    QByteArray id;      // the system's id of the device (empty for a null output)

    // What a list shows for the device at `index`: its name, or "Dispositivo n".
    QString label(int index) const;
};

// The outputs in the system's order. Never empty: with no device, the single
// entry "Altavoces", the null output. When BV_AUDIO_OUTPUTS is set (names
// separated by ';', an empty name for a device without one; empty for no
// device at all) it stands for the system's list, each entry a null output,
// so tests see a known list without a sound card.
QList<OutputDevice> outputDevices();

}  // namespace bv::audio
