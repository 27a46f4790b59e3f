#include "platform/ftp/Listing.h"

#include <QList>
#include <QRegularExpression>

#include "platform/ftp/DirList.h"

namespace bv::ftp {

namespace {

QList<QByteArray> lines(const QByteArray& text) {
    QList<QByteArray> result;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty() || line.size() > MaxListingLine) continue;
        result.append(line);
    }
    return result;
}

// The name as the listing gives it, up to its first NUL; empty for the
// folder's own entries and for a name that could not stand in a path.
QString entryName(const QByteArray& raw) {
    QByteArray bytes = raw;
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0) bytes.truncate(nul);
    if (bytes.isEmpty() || bytes == "." || bytes == ".." || bytes.contains('\r') || bytes.contains('\n'))
        return {};
    return QString::fromUtf8(bytes);
}

bool allDigits(QByteArrayView text) {
    if (text.isEmpty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

// YYYYMMDDHHMMSS[.sss], UTC, as MLSD gives times.
QDateTime mlsdTime(QByteArrayView value) {
    const qsizetype dot = value.indexOf('.');
    const QByteArrayView whole = dot >= 0 ? value.first(dot) : value;
    if (whole.size() != 14 || !allDigits(whole)) return {};
    auto number = [&](qsizetype from, qsizetype length) { return whole.sliced(from, length).toInt(); };
    const QDate date(number(0, 4), number(4, 2), number(6, 2));
    const QTime time(number(8, 2), number(10, 2), number(12, 2));
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time, Qt::UTC).toLocalTime();
}

qint64 sizeOf(QByteArrayView text) {
    if (!allDigits(text) || text.size() > 18) return 0;
    return text.toLongLong();
}

int monthOf(QStringView name) {
    static const char* const months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                         "jul", "aug", "sep", "oct", "nov", "dec"};
    for (int i = 0; i < 12; ++i)
        if (name.compare(QLatin1String(months[i]), Qt::CaseInsensitive) == 0) return i + 1;
    return 0;
}

}  // namespace

QVector<ListingEntry> parseMlsd(const QByteArray& text) {
    QVector<ListingEntry> entries;
    for (const QByteArray& line : lines(text)) {
        // Facts, one blank, then the name (which may hold blanks and ';').
        const qsizetype blank = line.indexOf(' ');
        if (blank < 0) continue;
        const QString name = entryName(line.mid(blank + 1));
        if (name.isEmpty()) continue;
        ListingEntry entry;
        entry.name = name;
        bool skip = false;
        bool typed = false;
        for (const QByteArray& fact : line.left(blank).split(';')) {
            const qsizetype equals = fact.indexOf('=');
            if (equals <= 0) continue;
            const QByteArray key = fact.left(equals).toLower();
            const QByteArray value = fact.mid(equals + 1);
            if (key == "type") {
                const QByteArray type = value.toLower();
                // A second type fact takes the place of the first.
                typed = true;
                skip = type == "cdir" || type == "pdir";
                entry.attributes = type == "dir" ? AttributeDirectory : AttributeNormal;
            } else if (key == "size" || key == "sizd") {
                entry.size = sizeOf(value);
            } else if (key == "modify") {
                entry.lastWriteTime = mlsdTime(value);
            } else if (key == "create") {
                entry.creationTime = mlsdTime(value);
            }
        }
        if (skip) continue;
        if (!typed) entry.attributes |= AttributeNormal;
        if (entry.attributes & AttributeDirectory) entry.size = 0;
        if (entry.creationTime.isNull()) entry.creationTime = entry.lastWriteTime;
        entry.lastAccessTime = entry.lastWriteTime;
        entries.append(entry);
    }
    return entries;
}

QVector<ListingEntry> parseList(const QByteArray& text, const QDateTime& nowUtc) {
    // Unix: mode, then owner and group columns of any number, the size, the
    // date as "Mon dd hh:mm" or "Mon dd  yyyy", one blank and the name.
    static const QRegularExpression unix(QStringLiteral(
        R"(^([-dlbcpsD])[-rwxsStTlL]{9}\S*\s+(?:\S+\s+){1,3}?(\d{1,18})\s+([A-Za-z]{3})\s+(\d{1,2})\s+(\d{1,2}:\d{2}|\d{4}) (.+)$)"));
    // DOS: "12-17-25  11:58PM  <DIR>  name" or with the size in place of <DIR>.
    static const QRegularExpression dos(QStringLiteral(
        R"(^(\d{2})-(\d{2})-(\d{2}|\d{4})\s+(\d{1,2}):(\d{2})\s*([AaPp][Mm])?\s+(<DIR>|\d{1,18})\s+(.+)$)"));

    QVector<ListingEntry> entries;
    for (const QByteArray& raw : lines(text)) {
        // Latin-1 keeps every byte in place for the patterns; the name is
        // taken from the bytes themselves.
        const QString line = QString::fromLatin1(raw);
        ListingEntry entry;
        QByteArray nameBytes;
        if (const auto m = unix.match(line); m.hasMatch()) {
            const int month = monthOf(m.capturedView(3));
            const int day = m.capturedView(4).toInt();
            if (month == 0) continue;
            const QString when = m.captured(5);
            QDateTime stamp;
            if (when.contains(QLatin1Char(':'))) {
                const QTime time(when.section(QLatin1Char(':'), 0, 0).toInt(),
                                 when.section(QLatin1Char(':'), 1).toInt());
                const QDateTime limit = nowUtc.toUTC().addDays(1);
                stamp = QDateTime(QDate(limit.date().year(), month, day), time, Qt::UTC);
                if (stamp.isValid() && stamp > limit)
                    stamp = QDateTime(QDate(limit.date().year() - 1, month, day), time, Qt::UTC);
            } else {
                stamp = QDateTime(QDate(when.toInt(), month, day), QTime(0, 0), Qt::UTC);
            }
            entry.lastWriteTime = stamp.isValid() ? stamp.toLocalTime() : QDateTime();
            const QChar type = m.capturedView(1).at(0);
            const bool directory = type == QLatin1Char('d') || type == QLatin1Char('D');
            entry.attributes = directory ? AttributeDirectory : AttributeNormal;
            entry.size = directory ? 0 : sizeOf(m.capturedView(2).toLatin1());
            nameBytes = raw.mid(m.capturedStart(6));
            if (type == QLatin1Char('l')) {
                const qsizetype arrow = nameBytes.indexOf(" -> ");
                if (arrow > 0) nameBytes.truncate(arrow);
            }
        } else if (const auto d = dos.match(line); d.hasMatch()) {
            int year = d.capturedView(3).toInt();
            if (d.capturedView(3).size() == 2) year += year < 70 ? 2000 : 1900;
            int hour = d.capturedView(4).toInt();
            const QString half = d.captured(6).toUpper();
            if (half == QLatin1String("PM") && hour < 12) hour += 12;
            if (half == QLatin1String("AM") && hour == 12) hour = 0;
            const QDateTime stamp(QDate(year, d.capturedView(1).toInt(), d.capturedView(2).toInt()),
                                  QTime(hour, d.capturedView(5).toInt()), Qt::UTC);
            entry.lastWriteTime = stamp.isValid() ? stamp.toLocalTime() : QDateTime();
            const bool directory = d.capturedView(7) == QLatin1String("<DIR>");
            entry.attributes = directory ? AttributeDirectory : AttributeNormal;
            entry.size = directory ? 0 : sizeOf(d.capturedView(7).toLatin1());
            nameBytes = raw.mid(d.capturedStart(8));
        } else {
            continue;
        }
        entry.name = entryName(nameBytes);
        if (entry.name.isEmpty()) continue;
        entry.creationTime = entry.lastWriteTime;
        entry.lastAccessTime = entry.lastWriteTime;
        entries.append(entry);
    }
    return entries;
}

bool matchesPattern(const QString& name, const QString& pattern) {
    if (pattern.isEmpty() || pattern == QLatin1String("*.*")) return true;
    // Greedy matching with one remembered '*': linear in practice, never
    // recursive, whatever the pattern.
    qsizetype n = 0, p = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        // A '*' of the pattern is always a wildcard, even against a '*' of the name.
        if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*')) ++p;
    return p == pattern.size();
}

}  // namespace bv::ftp
