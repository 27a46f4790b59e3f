#pragma once

// The CallBook CD-ROM library, as the suite calls it. Its discs and its inner
// working belong to the library; the suite knows only the calls below and the
// meaning of their results. No such library exists for this platform, so the
// one in use answers that it is not installed; tests put a fake in its place.

#include <QString>
#include <QtGlobal>
#include <memory>

namespace bv::callbookcd {

class CallBookLibrary {
public:
    virtual ~CallBookLibrary();

    // Looks for a CallBook CD-ROM in the volume whose root folder is `root`
    // ("/media/ana/CALLBOOK/"). Both results 0: the disc is there, and `root`
    // is where the library wants to find it from now on (it may rewrite it).
    // Any other pair: no disc there, or no library.
    virtual void sCheckDatabaseFormat(QString& root, qint16& first, qint16& second) = 0;
};

// Both results of a library that is not installed.
inline constexpr qint16 kNotInstalled = -1;

// What this machine has: every check answers kNotInstalled and leaves the
// root as it was.
class NotInstalledLibrary : public CallBookLibrary {
public:
    void sCheckDatabaseFormat(QString& root, qint16& first, qint16& second) override;
};

// The library in use: NotInstalledLibrary unless another was set.
CallBookLibrary& callBook();
// Puts `library` in use; nullptr goes back to NotInstalledLibrary.
void setCallBook(std::unique_ptr<CallBookLibrary> library);

}  // namespace bv::callbookcd
