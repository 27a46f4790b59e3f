/*
 * Lists the sound outputs from the environment variable when it is set, otherwise from the system,
 * and puts a null output in an empty list.
 */
#include "platform/audio/OutputDevices.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace bv::audio {

QString OutputDevice::label(int index) const {
    return name.trimmed().isEmpty() ? QStringLiteral("Dispositivo %1").arg(index) : name;
}

QList<OutputDevice> outputDevices() {
    QList<OutputDevice> devices;
    if (qEnvironmentVariableIsSet("BV_AUDIO_OUTPUTS")) {
        const QString names = qEnvironmentVariable("BV_AUDIO_OUTPUTS");
        // Splitting an empty string would give one nameless device instead of none.
        if (!names.isEmpty())
            for (const QString& name : names.split(QLatin1Char(';'))) devices.append({name, true, {}});
    } else {
        for (const QAudioDevice& device : QMediaDevices::audioOutputs())
            devices.append({device.description(), false, device.id()});
    }
    if (devices.isEmpty()) devices.append({QStringLiteral("Altavoces"), true, {}});
    return devices;
}

}  // namespace bv::audio
