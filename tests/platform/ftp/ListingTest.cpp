/*
 * Feeds hand-written listings to the two parsers and compares the entries, then tries the name
 * patterns and the list that holds entries by index and by name. No server takes part. Lines to be
 * dropped stand among the good ones, so the number of entries and the index of each later one show
 * what was skipped. Expected times are built from UTC, which keeps the results independent of the
 * time zone of the machine.
 */
#include <gtest/gtest.h>

#include "platform/ftp/DirList.h"
#include "platform/ftp/Listing.h"

using namespace bv::ftp;

namespace {

// QDateTime compares moments, so turning the value to local time doesn't change what it equals.
QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC).toLocalTime();
}

}  // namespace

TEST(ListingTest, MlsdGivesNamesTypesSizesAndTimes) {
    // The name begins after the first blank, so later blanks and semicolons belong to it. Facts
    // and their values are read in upper or lower case, a fraction of a second is dropped, and a
    // line may end in LF alone.
    const QByteArray text =
        "type=cdir;modify=20240101000000; .\r\n"
        "type=pdir;modify=20240101000000; ..\r\n"
        "modify=20261217235802;perm=radfwMT;size=11;type=file;unique=fe00; a.txt\r\n"
        "Type=DIR;Modify=20240305101112.123;perm=el; sub carpeta\r\n"
        "size=7;type=file; con;punto y coma\r\n"
        "type=file;size=99999999999; grande.bin\n"
        "type=file;size=12x; roto\r\n"
        "sin-espacio\r\n"
        "type=file; \r\n"
        "type=OS.unix=slink:/x;size=3; enlace\r\n"
        "type=dir;size=4096;type=file;size=5; dos tipos\r\n";
    const auto entries = parseMlsd(text);
    // Four of the eleven lines are dropped: the folder itself, its parent, the line without a
    // blank and the one with an empty name.
    ASSERT_EQ(entries.size(), 7);
    EXPECT_EQ(entries[0].name, "a.txt");
    EXPECT_EQ(entries[0].attributes, AttributeNormal);
    EXPECT_EQ(entries[0].size, 11);
    EXPECT_EQ(entries[0].lastWriteTime, utc(2026, 12, 17, 23, 58, 2));
    // The text gives one time only, and it fills all three fields.
    EXPECT_EQ(entries[0].creationTime, entries[0].lastWriteTime);
    EXPECT_EQ(entries[0].lastAccessTime, entries[0].lastWriteTime);
    EXPECT_EQ(entries[1].name, "sub carpeta");
    EXPECT_EQ(entries[1].attributes, AttributeDirectory);
    EXPECT_EQ(entries[1].lastWriteTime, utc(2024, 3, 5, 10, 11, 12));
    EXPECT_EQ(entries[2].name, "con;punto y coma");
    EXPECT_EQ(entries[3].size, 99999999999LL) << "no cut to 32 bits";
    EXPECT_EQ(entries[4].name, "roto");
    // 12x is not a number, so the size is 0, but the entry stays.
    EXPECT_EQ(entries[4].size, 0);
    EXPECT_EQ(entries[5].name, "enlace");
    // A type that is neither file nor folder counts as a normal file.
    EXPECT_EQ(entries[5].attributes, AttributeNormal);
    EXPECT_EQ(entries[6].attributes, AttributeNormal) << "the last type fact counts";
    EXPECT_EQ(entries[6].size, 5);
}

TEST(ListingTest, ListInTheUnixAndDosForms) {
    // A fixed present, since lines with an hour carry no year and take it from here. Dec 17 23:58
    // is past and stays in 2026; Dec 20 10:00 is 46 hours ahead and goes to 2025.
    const QDateTime now(QDate(2026, 12, 18), QTime(12, 0), Qt::UTC);
    const QByteArray text =
        "total 12\r\n"
        "-rw-r--r--   1 usuario  usuario        11 Dec 17 23:58 a.txt\r\n"
        "drwxr-xr-x   2 1000     1000         4096 Mar 05  2024 sub carpeta\r\n"
        "-rw-r--r--   1 owner          300 Dec 20 10:00 sin grupo\r\n"
        "lrwxrwxrwx   1 u g 6 Jan 02 03:04 enlace -> a.txt\r\n"
        "-rw-r--r--+  1 u g 5 Feb 29 2024 bisiesto\r\n"
        "-rw-r--r--   1 u g 5 Foo 29 2024 mes malo\r\n"
        "12-17-25  11:58PM       <DIR>          dos carpeta\r\n"
        "01-02-2024  09:05AM                 1234 dos.txt\r\n"
        "basura sin forma\r\n";
    const auto entries = parseList(text, now);
    // Three of the ten lines are dropped: the total, the unknown month and the one with no known
    // form.
    ASSERT_EQ(entries.size(), 7);
    EXPECT_EQ(entries[0].name, "a.txt");
    EXPECT_EQ(entries[0].size, 11);
    EXPECT_EQ(entries[0].lastWriteTime, utc(2026, 12, 17, 23, 58));
    EXPECT_EQ(entries[1].name, "sub carpeta");
    EXPECT_EQ(entries[1].attributes, AttributeDirectory);
    // A line with a year has no hour, so the time is midnight.
    EXPECT_EQ(entries[1].lastWriteTime, utc(2024, 3, 5));
    // This line has no group column, and size and name must still be found.
    EXPECT_EQ(entries[2].name, "sin grupo");
    EXPECT_EQ(entries[2].size, 300);
    EXPECT_EQ(entries[2].lastWriteTime, utc(2025, 12, 20, 10, 0)) << "more than a day ahead: last year";
    // The target after the arrow is not part of the name.
    EXPECT_EQ(entries[3].name, "enlace");
    EXPECT_EQ(entries[4].name, "bisiesto");
    EXPECT_EQ(entries[5].name, "dos carpeta");
    EXPECT_EQ(entries[5].attributes, AttributeDirectory);
    // The DOS form puts the month first; 25 is read as 2025 and 11:58PM as 23:58.
    EXPECT_EQ(entries[5].lastWriteTime, utc(2025, 12, 17, 23, 58));
    EXPECT_EQ(entries[6].name, "dos.txt");
    EXPECT_EQ(entries[6].size, 1234);
    EXPECT_EQ(entries[6].lastWriteTime, utc(2024, 1, 2, 9, 5));
}

TEST(ListingTest, PatternsOfTheWindowsKind) {
    // A star takes any run of characters, even none, and a question mark exactly one; case counts,
    // an empty pattern takes everything, and *.* needs no dot. For abcabd with *abd, the try at
    // the first ab fails on c, so the star must grow to abc before the rest fits.
    const struct {
        const char* name;
        const char* pattern;
        bool matches;
    } cases[] = {
        {"a.txt", "*", true},       {"a.txt", "", true},       {"a", "*.*", true},
        {"a.txt", "*.txt", true},   {"a.txt", "*.TXT", false}, {"a.txt", "?.txt", true},
        {"ab.txt", "?.txt", false}, {"a b", "a?b", true},      {"abcabd", "*abd", true},
        {"abcabc", "*abd", false},  {"x", "x*", true},         {"", "*", true},
        {"Bv40", "Bv40", true},     {"Bv40x", "Bv40", false},  {"aaaaaaaaab", "*a*a*a*b", true},
        {"*  x", "*", true},        {"a*b", "a*b", true},      {"?x", "?", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesPattern(QString::fromUtf8(c.name), QString::fromUtf8(c.pattern)), c.matches)
            << c.name << " / " << c.pattern;
}

TEST(DirListTest, EntriesFromTheAttributeWordByIndexAndName) {
    cDirList list;
    const QDateTime t1(QDate(2024, 1, 1), QTime(1, 2, 3));
    // Nine bits for the nine flags checked below. The three times differ, so swapping access and
    // write would be noticed.
    list.Add(0x1 | 0x2 | 0x4 | 0x10 | 0x20 | 0x80 | 0x100 | 0x800 | 0x1000, t1, t1.addDays(1), t1.addDays(2),
             5, "todo");
    list.Add(AttributeNormal, {}, {}, {}, 7, "normal");
    list.Add(AttributeDirectory, {}, {}, {}, 0, "todo");  // the key is taken: not added
    ASSERT_EQ(list.Count(), 2);
    const cDirItem* todo = list.Item(QStringLiteral("todo"));
    ASSERT_NE(todo, nullptr);
    EXPECT_TRUE(todo->ReadOnly && todo->Hidden && todo->System && todo->Directory && todo->Archive &&
                todo->Normal && todo->Temporary && todo->Compressed && todo->Offline);
    EXPECT_EQ(todo->LastAccessTime, t1.addDays(1));
    EXPECT_EQ(todo->LastWriteTime, t1.addDays(2));
    EXPECT_EQ(todo->FileSize, 5);
    // Indexes count from 0 in the order of adding. One past the end, a negative one or an unknown
    // name gives null.
    const cDirItem* normal = list.Item(1);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->Filename, "normal");
    EXPECT_TRUE(normal->Normal);
    EXPECT_FALSE(normal->Directory || normal->ReadOnly || normal->Hidden);
    EXPECT_EQ(list.Item(2), nullptr);
    EXPECT_EQ(list.Item(-1), nullptr);
    EXPECT_EQ(list.Item(QStringLiteral("otro")), nullptr);
    QStringList names;
    for (const cDirItem& item : list) names << item.Filename;
    EXPECT_EQ(names, (QStringList{"todo", "normal"}));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}
