#include "platform/callbookcd/FakeCallbook.h"

#include <algorithm>

namespace bv::callbookcd {

namespace {

// The library writes into the caller's buffer and never beyond `limit`.
void writeInto(QByteArray& buffer, const QByteArray& reply, qsizetype limit) {
    const qsizetype n = std::min({reply.size(), buffer.size(), limit});
    for (qsizetype i = 0; i < n; ++i) buffer[i] = reply[i];
}

}  // namespace

void FakeCallBookLibrary::sCheckDatabaseFormat(QString& root, qint16& first, qint16& second) {
    checked.append(root);
    const bool there = discs.contains(root);
    first = there ? 0 : 3;
    second = 0;
}

void FakeCallBookLibrary::sGetCallInfo(const QString& root, const QByteArray& callsign, QByteArray& buffer,
                                       qint16& result) {
    lookups.append(callsign);
    lastRoot = root;
    const auto it = replies.constFind(callsign);
    if (it == replies.cend()) {
        result = 3;
        return;
    }
    writeInto(buffer, it->buffer, buffer.size());
    result = it->result;
}

qint16 FakeHamCallLibrary::LookupCallSign(const QString& folder, const QByteArray& callsign, qint16 maxLength,
                                          QByteArray& buffer) {
    lookups.append(callsign);
    lastFolder = folder;
    const auto it = replies.constFind(callsign);
    if (it == replies.cend()) return -1;
    writeInto(buffer, it->buffer, maxLength);
    return it->result;
}

}  // namespace bv::callbookcd
