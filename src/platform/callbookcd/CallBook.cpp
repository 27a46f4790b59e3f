#include "platform/callbookcd/CallBook.h"

namespace bv::callbookcd {

namespace {

std::unique_ptr<CallBookLibrary>& callBookInUse() {
    static std::unique_ptr<CallBookLibrary> library = std::make_unique<NotInstalledLibrary>();
    return library;
}

std::unique_ptr<HamCallLibrary>& hamCallInUse() {
    static std::unique_ptr<HamCallLibrary> library = std::make_unique<NotInstalledHamCall>();
    return library;
}

}  // namespace

CallBookLibrary::~CallBookLibrary() = default;
HamCallLibrary::~HamCallLibrary() = default;

void NotInstalledLibrary::sCheckDatabaseFormat(QString&, qint16& first, qint16& second) {
    first = kNotInstalled;
    second = kNotInstalled;
}

void NotInstalledLibrary::sGetCallInfo(const QString&, const QByteArray&, QByteArray&, qint16& result) {
    result = kNotInstalled;
}

qint16 NotInstalledHamCall::LookupCallSign(const QString&, const QByteArray&, qint16, QByteArray&) {
    return kNotInstalled;
}

CallBookLibrary& callBook() {
    return *callBookInUse();
}

HamCallLibrary& hamCall() {
    return *hamCallInUse();
}

void setCallBook(std::unique_ptr<CallBookLibrary> library) {
    callBookInUse() = library ? std::move(library) : std::make_unique<NotInstalledLibrary>();
}

void setHamCall(std::unique_ptr<HamCallLibrary> library) {
    hamCallInUse() = library ? std::move(library) : std::make_unique<NotInstalledHamCall>();
}

}  // namespace bv::callbookcd
