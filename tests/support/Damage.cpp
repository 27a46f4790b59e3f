#include "support/Damage.h"

#include <QFile>
#include <random>

namespace bv::test {

namespace {

QByteArray noise(qint64 size, std::mt19937& random) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes) b = char(random() & 0xff);
    return bytes;
}

void overwrite(const QString& path, qint64 at, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite) || !f.seek(at) || f.write(bytes) != bytes.size())
        qFatal("cannot damage %s", qPrintable(path));
}

void replace(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot replace %s", qPrintable(path));
}

}  // namespace

QVector<Damage> allDamages() {
    return {Damage::NoiseAfterFirstPage, Damage::CutInHalf, Damage::Empty, Damage::Png};
}

const char* damageName(Damage d) {
    switch (d) {
        case Damage::NoiseAfterFirstPage:
            return "NoiseAfterFirstPage";
        case Damage::CutInHalf:
            return "CutInHalf";
        case Damage::Empty:
            return "Empty";
        case Damage::Png:
            return "Png";
    }
    return "";
}

void damage(const QString& path, Damage kind, quint32 seed) {
    std::mt19937 random(seed);
    const QByteArray bytes = fileBytes(path);
    switch (kind) {
        case Damage::NoiseAfterFirstPage: {
            const int pageSize = (uchar(bytes.at(16)) << 8 | uchar(bytes.at(17))) == 1
                                     ? 65536
                                     : (uchar(bytes.at(16)) << 8 | uchar(bytes.at(17)));
            overwrite(path, pageSize, noise(qMin<qint64>(48 * 1024, bytes.size() - pageSize), random));
            return;
        }
        case Damage::CutInHalf:
            if (!QFile::resize(path, bytes.size() / 2)) qFatal("cannot cut %s", qPrintable(path));
            return;
        case Damage::Empty:
            replace(path, {});
            return;
        case Damage::Png: {
            // The signature and the start of an image header, then pixels of noise.
            QByteArray png = QByteArray::fromHex(
                "89504e470d0a1a0a0000000d494844520000002000000020080600000073"
                "7a7af4");
            png += noise(2000, random);
            replace(path, png);
            return;
        }
    }
}

void noisePages(const QString& path, const QVector<int>& pages, int pageSize, quint32 seed) {
    std::mt19937 random(seed);
    for (int page : pages) overwrite(path, qint64(page - 1) * pageSize, noise(pageSize, random));
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

}  // namespace bv::test
