#include "AccessStream.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include "platform/db/DbInternal.h"

namespace bv::db {

namespace {
using detail::messageFor;

constexpr qsizetype kMaxStream = qsizetype(1) << 30;
constexpr int kMaxFields = 4096;

QString& readerOverride() {
    static QString program;
    return program;
}
int& silenceOverride() {
    static int ms = 0;
    return ms;
}

[[noreturn]] void damaged(const QString& file, const QString& message = {}) {
    throw DbError(DbErrorCode::Corrupt, message.isEmpty() ? messageFor(DbErrorCode::Corrupt, file) : message,
                  0, file);
}

class Cursor {
public:
    Cursor(const QByteArray& b, qsizetype from, qsizetype to, const QString& file)
        : b_(b), at_(from), end_(to), file_(file) {}
    bool atEnd() const { return at_ == end_; }
    quint32 u8() {
        need(1);
        return quint8(b_[at_++]);
    }
    quint32 u16() {
        const quint32 lo = u8();
        return lo | u8() << 8;
    }
    quint32 u32() {
        const quint32 lo = u16();
        return lo | u16() << 16;
    }
    QByteArray raw(qsizetype n) {
        need(n);
        const QByteArray out = b_.mid(at_, n);
        at_ += n;
        return out;
    }
    QString text() { return QString::fromUtf8(raw(u16())); }

private:
    void need(qsizetype n) const {
        if (n < 0 || end_ - at_ < n) damaged(file_);
    }
    const QByteArray& b_;
    qsizetype at_;
    qsizetype end_;
    const QString& file_;
};

FieldDef fieldOf(const QString& name, quint32 type, quint32 size) {
    FieldDef f;
    f.name = name;
    switch (type) {
        case 0x01:
            f.type = FieldType::Boolean;
            break;
        case 0x02:
            f.type = FieldType::Byte;
            break;
        case 0x03:
            f.type = FieldType::Integer;
            break;
        case 0x04:
        case 0x12:
            f.type = FieldType::Long;
            break;
        case 0x05:
            f.type = FieldType::Currency;
            break;
        case 0x06:
            f.type = FieldType::Single;
            break;
        case 0x07:
        case 0x10:
            f.type = FieldType::Double;
            break;
        case 0x08:
            f.type = FieldType::Date;
            break;
        case 0x0a:
            f.type = FieldType::Text;
            f.size = size >= 1 && size <= 255 ? int(size) : 255;
            break;
        case 0x0f:
            f.type = FieldType::Text;
            f.size = 38;
            break;
        case 0x09:
        case 0x0b:
            f.type = FieldType::LongBinary;
            break;
        default:
            f.type = FieldType::Memo;
            break;  // a type this engine has no name for: its text
    }
    return f;
}

// A value as the reader wrote it; one it cannot be is Null, as a damaged
// field reads.
QVariant valueOf(FieldType type, const QByteArray& v) {
    bool ok = true;
    switch (type) {
        case FieldType::Boolean:
            return v != "0" && v.compare("false", Qt::CaseInsensitive) != 0 && !v.isEmpty();
        case FieldType::Byte:
        case FieldType::Integer:
        case FieldType::Long: {
            const qint64 n = v.trimmed().toLongLong(&ok);
            return ok ? QVariant(n) : QVariant();
        }
        case FieldType::Currency:
        case FieldType::Single:
        case FieldType::Double: {
            const double d = v.trimmed().toDouble(&ok);
            return ok ? QVariant(d) : QVariant();
        }
        case FieldType::Date: {
            const QDateTime t = QDateTime::fromString(QString::fromLatin1(v), Qt::ISODate);
            return t.isValid() ? QVariant(t) : QVariant();
        }
        case FieldType::LongBinary:
            return v;
        default:
            return QString::fromUtf8(v);
    }
}

}  // namespace

bool hasAccessHeader(const QByteArray& head) {
    if (head.size() < 20 || head[0] != '\0' || head[1] != '\1') return false;
    const QByteArray engine = head.mid(4, 15);
    return engine == "Standard Jet DB" || engine == "Standard ACE DB";
}

void parseAccessStream(const QByteArray& stream, const QString& file, AccessSink& sink) {
    // Definitions only: the rows go to the sink.
    QVector<AccessTable> tables;
    int rowsOf = -1;  // the table whose rows are coming
    qsizetype at = 0;
    bool ended = false;
    while (at < stream.size()) {
        if (ended) damaged(file);
        Cursor head(stream, at, stream.size(), file);
        const char kind = char(head.u8());
        const quint32 length = head.u32();
        if (qint64(length) > stream.size() - at - 5) damaged(file);
        const qsizetype from = at + 5;
        at = from + qsizetype(length);
        Cursor c(stream, from, at, file);
        switch (kind) {
            case 'T': {
                if (rowsOf >= 0) damaged(file);
                AccessTable t;
                t.name = c.text();
                t.linked = c.u8() != 0;
                const quint32 count = c.u16();
                if (t.name.trimmed().isEmpty() || count > kMaxFields || (t.linked && count > 0))
                    damaged(file);
                QSet<QString> names;
                for (quint32 i = 0; i < count; ++i) {
                    const QString name = c.text();
                    const quint32 type = c.u8();
                    const quint32 size = c.u32();
                    if (name.trimmed().isEmpty() || names.contains(name.toCaseFolded())) damaged(file);
                    names.insert(name.toCaseFolded());
                    FieldDef f = fieldOf(name, type, size);
                    f.ordinalPosition = int(i);
                    t.fields.append(f);
                }
                for (const AccessTable& other : tables)
                    if (other.name.compare(t.name, Qt::CaseInsensitive) == 0) damaged(file);
                tables.append(t);
                sink.table(t);
                break;
            }
            case 'B': {
                const quint32 n = c.u32();
                if (qint64(n) <= rowsOf || n >= quint32(tables.size()) || tables[int(n)].linked)
                    damaged(file);
                rowsOf = int(n);
                break;
            }
            case 'R': {
                if (rowsOf < 0) damaged(file);
                const AccessTable& t = tables[rowsOf];
                QVariantList row;
                row.reserve(t.fields.size());
                for (const FieldDef& f : t.fields) {
                    if (c.u8() == 0) {
                        row.append(f.type == FieldType::Boolean ? QVariant(false) : QVariant());
                        continue;
                    }
                    row.append(valueOf(f.type, c.raw(c.u32())));
                }
                if (!c.atEnd()) damaged(file);
                sink.row(rowsOf, row);
                break;
            }
            case 'X': {
                const quint32 code = c.u8();
                if (code == 1)
                    throw DbError(DbErrorCode::NotADatabase, messageFor(DbErrorCode::NotADatabase, file), 0,
                                  file);
                if (code == 2)
                    damaged(file, QStringLiteral(
                                      "La base de datos '%1' está protegida o cifrada y no se puede leer.")
                                      .arg(file));
                damaged(file);
            }
            case 'Z':
                ended = true;
                break;
            default:
                damaged(file);
        }
        if (!c.atEnd()) damaged(file);
    }
    if (!ended) damaged(file);
}

QVector<AccessTable> parseAccessStream(const QByteArray& stream, const QString& file) {
    struct Collect : AccessSink {
        QVector<AccessTable> tables;
        void table(const AccessTable& definition) override { tables.append(definition); }
        void row(int table, const QVariantList& values) override { tables[table].rows.append(values); }
    } collect;
    parseAccessStream(stream, file, collect);
    return collect.tables;
}

void readAccessFile(const QString& path, AccessSink& sink) {
    QString program = readerOverride();
    if (program.isEmpty()) {
        const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/LectorAccess");
        const QString built = qEnvironmentVariable("BV_BIN_DIR") + QStringLiteral("/LectorAccess");
        program =
            QFileInfo(beside).isExecutable() || qEnvironmentVariableIsEmpty("BV_BIN_DIR") ? beside : built;
    }
    if (!QFileInfo(program).isExecutable())
        throw DbError(
            DbErrorCode::Generic,
            QStringLiteral("No se encuentra el lector de bases de datos de Access (LectorAccess)."));
    const int silenceMs = silenceOverride() > 0 ? silenceOverride() : 30000;

    QProcess child;
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.setStandardInputFile(QProcess::nullDevice());
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(program, {QFileInfo(path).absoluteFilePath()});
    if (!child.waitForStarted(silenceMs))
        throw DbError(
            DbErrorCode::Generic,
            QStringLiteral("No se puede iniciar el lector de bases de datos de Access (LectorAccess)."));
    QByteArray stream;
    bool silent = false;
    while (child.state() != QProcess::NotRunning) {
        if (!child.waitForReadyRead(silenceMs)) {
            if (child.state() == QProcess::NotRunning) break;
            silent = true;
            break;
        }
        stream += child.readAllStandardOutput();
        if (stream.size() > kMaxStream) {
            silent = true;
            break;
        }
    }
    if (silent) {
        child.kill();
        child.waitForFinished(5000);
        damaged(path, QStringLiteral("La lectura de '%1' no terminó a tiempo: el archivo puede estar dañado.")
                          .arg(path));
    }
    child.waitForFinished(silenceMs);
    stream += child.readAllStandardOutput();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        damaged(
            path,
            QStringLiteral("La lectura de '%1' se interrumpió: el archivo puede estar dañado.").arg(path));
    parseAccessStream(stream, path, sink);
}

}  // namespace bv::db

namespace bv::db::testing {
void setAccessReader(const QString& program, int silenceMs) {
    readerOverride() = program;
    silenceOverride() = silenceMs;
}
}  // namespace bv::db::testing
