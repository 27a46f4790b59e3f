#pragma once

// Stand-ins for the two CD-ROM libraries, for tests: they answer from the
// replies they were given and note every call.

#include <QHash>
#include <QStringList>
#include <QVector>

#include "platform/callbookcd/CallBook.h"

namespace bv::callbookcd {

struct FakeReply {
    qint16 result = 0;
    QByteArray buffer;  // written over the start of the caller's buffer
};

// The disc is in the volumes of `discs`; a callsign without a reply is not
// found (result 3).
class FakeCallBookLibrary : public CallBookLibrary {
public:
    QStringList discs;
    QHash<QByteArray, FakeReply> replies;
    QStringList checked;          // roots asked about
    QVector<QByteArray> lookups;  // callsigns asked for
    QString lastRoot;             // root of the last look-up

    void sCheckDatabaseFormat(QString& root, qint16& first, qint16& second) override;
    void sGetCallInfo(const QString& root, const QByteArray& callsign, QByteArray& buffer,
                      qint16& result) override;
};

// Installed; a callsign without a reply is not found (-1).
class FakeHamCallLibrary : public HamCallLibrary {
public:
    QHash<QByteArray, FakeReply> replies;
    QVector<QByteArray> lookups;
    QString lastFolder;
    bool isInstalled = true;

    bool installed() const override { return isInstalled; }
    qint16 LookupCallSign(const QString& folder, const QByteArray& callsign, qint16 maxLength,
                          QByteArray& buffer) override;
};

}  // namespace bv::callbookcd
