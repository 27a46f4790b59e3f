#pragma once

// The two callbook CD-ROM libraries, as the suite calls them: the CallBook
// library (disc check and call look-up) and the HamCall library (call
// look-up in the HamCall data folder). Their discs and inner working belong
// to the libraries; the suite knows only the calls below and the meaning of
// their results. No such library exists for this platform, so the ones in
// use answer that they are not installed; tests put a fake in their place.
//
// Callsigns and replies travel as single-byte text (one byte per character,
// codes 0 to 255), as the libraries take and give them. Paths are the
// volume's own, as the scan found them.

#include <QByteArray>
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

    // Looks `callsign` up on the disc at `root`. `buffer` comes in as
    // kCallBookBuffer NUL bytes and the library writes the reply into it.
    // Result 0: found; kDiscRemoved: the disc was taken out or the drive
    // cannot be read; anything else: not found.
    virtual void sGetCallInfo(const QString& root, const QByteArray& callsign, QByteArray& buffer,
                              qint16& result) = 0;
};

class HamCallLibrary {
public:
    virtual ~HamCallLibrary();

    // Whether the library could be loaded at all; without it no HamCall
    // folder counts as a disc.
    virtual bool installed() const = 0;

    // Looks `callsign` up in the HamCall data folder `folder`. `buffer` comes
    // in as kHamCallBuffer NUL bytes, of which the library writes at most
    // `maxLength`. A result of 0 or more: found; negative: not found.
    virtual qint16 LookupCallSign(const QString& folder, const QByteArray& callsign, qint16 maxLength,
                                  QByteArray& buffer) = 0;
};

inline constexpr int kCallBookBuffer = 500;
inline constexpr int kHamCallBuffer = 201;
inline constexpr qint16 kHamCallMaxLength = 200;
inline constexpr qint16 kDiscRemoved = 5;

// Both results of a disc check, and the look-up result, of a library that
// is not installed.
inline constexpr qint16 kNotInstalled = -1;

// What this machine has: every check answers kNotInstalled and leaves the
// root as it was; every look-up answers not found.
class NotInstalledLibrary : public CallBookLibrary {
public:
    void sCheckDatabaseFormat(QString& root, qint16& first, qint16& second) override;
    void sGetCallInfo(const QString& root, const QByteArray& callsign, QByteArray& buffer,
                      qint16& result) override;
};

class NotInstalledHamCall : public HamCallLibrary {
public:
    bool installed() const override { return false; }
    qint16 LookupCallSign(const QString& folder, const QByteArray& callsign, qint16 maxLength,
                          QByteArray& buffer) override;
};

// The libraries in use: the not-installed ones unless others were set.
CallBookLibrary& callBook();
HamCallLibrary& hamCall();
// Puts a library in use; nullptr goes back to the not-installed one.
void setCallBook(std::unique_ptr<CallBookLibrary> library);
void setHamCall(std::unique_ptr<HamCallLibrary> library);

}  // namespace bv::callbookcd
