#include "platform/callbookcd/CallBook.h"

namespace bv::callbookcd {

namespace {

std::unique_ptr<CallBookLibrary>& inUse() {
    static std::unique_ptr<CallBookLibrary> library = std::make_unique<NotInstalledLibrary>();
    return library;
}

}  // namespace

CallBookLibrary::~CallBookLibrary() = default;

void NotInstalledLibrary::sCheckDatabaseFormat(QString&, qint16& first, qint16& second) {
    first = kNotInstalled;
    second = kNotInstalled;
}

CallBookLibrary& callBook() {
    return *inUse();
}

void setCallBook(std::unique_ptr<CallBookLibrary> library) {
    inUse() = library ? std::move(library) : std::make_unique<NotInstalledLibrary>();
}

}  // namespace bv::callbookcd
