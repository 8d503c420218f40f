// The record files: the writer's bytes, the reader on good and bad input,
// singles that come back bit for bit, and the safe save.
#include "platform/records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "file_size_limit.h"
#include "platform/folder_lock.h"

using namespace platform;

namespace {

QString ErrorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const RecordError& e) {
        return e.description();
    }
    return QStringLiteral("(no error)");
}

Record OneLine(const QByteArray& line)
{
    RecordReader r(line + "\r\n");
    return r.next();
}

// ---------------------------------------------------------------- writer

TEST(RecordWriter, WritesTheLineByteForByte)
{
    RecordWriter w;
    w.str("ACME, Inc").boolean(true).boolean(false).i16(-5).i16(32767).i32(100000).i32(-2147483647 - 1);
    w.endLine();
    w.single(0.1f).single(100.0f).single(1e-7f).single(-2.5f).single(0.0f).single(-0.0f).single(20.0f);
    w.endLine();
    w.str("12\" speaker").str("").str("two\r\nlines\nhere");
    w.endLine();
    w.endLine();  // an empty record
    EXPECT_EQ(w.data(), QByteArray("\"ACME, Inc\",#TRUE#,#FALSE#,-5,32767,100000,-2147483648\r\n"
                                   "0.1,100,0.0000001,-2.5,0,0,20\r\n"
                                   "\"12' speaker\",\"\",\"two lines here\"\r\n"
                                   "\r\n"));
}

TEST(RecordWriter, NonFiniteSingleIsAnOverflow)
{
    RecordWriter w;
    EXPECT_EQ(ErrorOf([&] { w.single(std::numeric_limits<float>::infinity()); }), "Overflow");
    EXPECT_EQ(ErrorOf([&] { w.single(std::nanf("")); }), "Overflow");
}

TEST(RecordWriter, SinglesInPlainDecimalWherePossible)
{
    // every power of ten a project holds is written without an exponent
    for (int e = -10; e <= 20; ++e) {
        RecordWriter w;
        const float v = float(std::pow(10.0, e)) * 1.2345f;
        w.single(v);
        EXPECT_FALSE(w.data().contains('e')) << w.data().constData();
        EXPECT_TRUE(w.data().contains('.') || std::floor(v) == v) << w.data().constData();
    }
}

// ---------------------------------------------------------------- reader

TEST(RecordReader, ReadsWhatTheWriterWrites)
{
    RecordWriter w;
    w.str("Smith & Sons, Ltd.").boolean(true).boolean(false).i16(-32768).i32(2147483647).single(3.25f);
    w.endLine();
    w.str("M\u00fcller").endLine();
    RecordReader r(w.data());
    const Record a = r.next();
    ASSERT_EQ(a.count(), 6);
    EXPECT_EQ(a.str(0), QStringLiteral("Smith & Sons, Ltd."));
    EXPECT_TRUE(a.boolean(1));
    EXPECT_FALSE(a.boolean(2));
    EXPECT_EQ(a.i16(3), -32768);
    EXPECT_EQ(a.i32(4), 2147483647);
    EXPECT_EQ(a.single(5), 3.25f);
    EXPECT_EQ(r.next().str(0), QString::fromUtf8("M\u00fcller"));
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.lineNumber(), 2);
}

TEST(RecordReader, AcceptsTheOtherFormsOfTheFiles)
{
    // LF line ends, blanks around items, .5 forms, exponents, unquoted strings,
    // an older single-byte text
    RecordReader r(QByteArray(" \"a, b\" , 7 ,.5,-.5,1E3,1.5D2, plain text ,#true#,\r\n"
                              "2.5,3.5,-2.5,+4,5.,,#FALSE#\n"
                              "\"M\xfcller\",\"x\"junk,9\n"));
    const Record a = r.next();
    EXPECT_EQ(a.count(), 9);
    EXPECT_EQ(a.str(0), QStringLiteral("a, b"));
    EXPECT_EQ(a.i16(1), 7);
    EXPECT_EQ(a.single(2), 0.5f);
    EXPECT_EQ(a.single(3), -0.5f);
    EXPECT_EQ(a.single(4), 1000.0f);
    EXPECT_EQ(a.i32(5), 150);
    EXPECT_EQ(a.str(6), QStringLiteral("plain text"));
    EXPECT_TRUE(a.boolean(7));
    EXPECT_EQ(a.str(8), QString());
    EXPECT_EQ(a.i16(8), 0);  // an empty item reads as 0

    const Record b = r.next();
    EXPECT_EQ(b.i16(0), 2);  // whole numbers given with decimals: halves to even
    EXPECT_EQ(b.i16(1), 4);
    EXPECT_EQ(b.i32(2), -2);
    EXPECT_EQ(b.i16(3), 4);
    EXPECT_EQ(b.single(4), 5.0f);
    EXPECT_EQ(b.single(5), 0.0f);
    EXPECT_FALSE(b.boolean(6));

    const Record c = r.next();
    EXPECT_EQ(c.str(0), QString::fromUtf8("M\u00fcller"));
    EXPECT_EQ(c.str(1), QStringLiteral("x"));
    EXPECT_EQ(c.i16(2), 9);
    EXPECT_TRUE(r.atEnd());
}

TEST(RecordReader, AByteOrderMarkBeforeTheFirstItemIsSkipped)
{
    RecordReader r(QByteArray("\xEF\xBB\xBF\"Quiet Offices\",\"12 Elm St\"\r\n"));
    const Record a = r.next();
    EXPECT_EQ(a.str(0), QStringLiteral("Quiet Offices"));
    EXPECT_EQ(a.str(1), QStringLiteral("12 Elm St"));
    EXPECT_TRUE(r.atEnd());
}

TEST(RecordReader, BooleansAlsoTakeNumbers)
{
    const Record a = OneLine("#TRUE#,#FALSE#,-1,0,2,0.0, #True# ,");
    const bool expected[] = {true, false, true, false, true, false, true, false};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(a.boolean(i), expected[i]) << i;
}

struct BadItem {
    const char* line;
    char type;  // s str, b boolean, i i16, l i32, f single
    int index;
    const char* error;
};

TEST(RecordReader, MalformedItemsGiveTheRuntimeErrors)
{
    const BadItem cases[] = {
        {"1,2", 'i', 2, "Input past end of file"},
        {"1,2", 'i', -1, "Input past end of file"},
        {"", 'i', 1, "Input past end of file"},
        {"abc", 'i', 0, "Type mismatch"},
        {"12abc", 'l', 0, "Type mismatch"},
        {"1.2.3", 'f', 0, "Type mismatch"},
        {"\"5\"", 'i', 0, "Type mismatch"},
        {"#TRUE#", 'i', 0, "Type mismatch"},
        {"1e", 'f', 0, "Type mismatch"},
        {"-", 'f', 0, "Type mismatch"},
        {".", 'l', 0, "Type mismatch"},
        {"nan", 'f', 0, "Type mismatch"},
        {"inf", 'f', 0, "Type mismatch"},
        {"0x10", 'i', 0, "Type mismatch"},
        {"yes", 'b', 0, "Type mismatch"},
        {"\"TRUE\"", 'b', 0, "Type mismatch"},
        {"32768", 'i', 0, "Overflow"},
        {"-32769", 'i', 0, "Overflow"},
        {"32767.5", 'i', 0, "Overflow"},
        {"1e300", 'i', 0, "Overflow"},
        {"2147483648", 'l', 0, "Overflow"},
        {"-2147483649", 'l', 0, "Overflow"},
        {"99999999999999999999", 'l', 0, "Overflow"},
        {"1e39", 'f', 0, "Overflow"},
        {"-3.5e38", 'f', 0, "Overflow"},
        {"1e400", 'f', 0, "Overflow"},
        {"\"abc", 's', 0, "Input past end of file"},    // the quote is never closed
        {"\"abc,5", 'i', 1, "Input past end of file"},  // ... so the comma is inside it
        {"\"", 's', 0, "Input past end of file"},
    };
    for (const auto& c : cases) {
        const Record rec = OneLine(c.line);
        const QString got = ErrorOf([&] {
            switch (c.type) {
            case 's': rec.str(c.index); break;
            case 'b': rec.boolean(c.index); break;
            case 'i': rec.i16(c.index); break;
            case 'l': rec.i32(c.index); break;
            default: rec.single(c.index); break;
            }
        });
        EXPECT_EQ(got, QString::fromLatin1(c.error)) << c.line << " as " << c.type << " item " << c.index;
    }
    // values just inside the ranges still read
    const Record ok = OneLine("-32768.5,2147483647.4,3.4e38,1e-50");
    EXPECT_EQ(ok.i16(0), -32768);
    EXPECT_EQ(ok.i32(1), 2147483647);
    EXPECT_EQ(ok.single(2), 3.4e38f);
    EXPECT_EQ(ok.single(3), 0.0f);
}

TEST(RecordReader, MissingLinesArePastTheEndOfTheFile)
{
    RecordReader empty{QByteArray()};
    EXPECT_TRUE(empty.atEnd());
    EXPECT_EQ(ErrorOf([&] { empty.next(); }), "Input past end of file");

    RecordReader r(QByteArray("1,2\r\n3\r\n"));
    r.next();
    r.next();
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(ErrorOf([&] { r.next(); }), "Input past end of file");
    EXPECT_EQ(r.lineNumber(), 2);

    // a last line without its line end is still a line; a blank line is one too
    RecordReader s(QByteArray("1\r\n\r\n7"));
    EXPECT_EQ(s.next().i16(0), 1);
    EXPECT_EQ(s.next().count(), 1);
    EXPECT_EQ(s.next().i16(0), 7);
    EXPECT_TRUE(s.atEnd());
}

// A single's kept text is written again byte for byte as the conversion
// writes it, and read back as the same bits; a text that is not the one
// kept (another value, a longer item, an item cut short) is read as usual.
TEST(RecordWriter, AKeptTextIsTheTextTheConversionWrites)
{
    const float values[] = {1.5f,     -2.37f, 47.980003f, 0.1f,    16777215.0f, 3.4028235e38f, 1e-20f,
                            1.4e-45f, 0.0f,   -0.0f,      123456.7f, -0.000123f, 7.0f};
    std::vector<SingleText> kept(std::size(values));
    for (int round = 0; round < 3; ++round) {
        RecordWriter plain, copied;
        for (std::size_t k = 0; k < std::size(values); ++k) {
            plain.single(values[k]);
            copied.single(values[k], kept[k]);
        }
        ASSERT_EQ(copied.data(), plain.data()) << "round " << round;
        // each value's own text, read with what was kept of it
        for (std::size_t k = 0; k < std::size(values); ++k) {
            SCOPED_TRACE(k);
            RecordWriter one;
            one.single(values[k]);
            float back = 1;
            if (RecordReader::PlainSingles(one.data(), &back, 1, &kept[k]))
                EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(values[k] == 0.0f ? 0.0f : values[k]));
            else
                EXPECT_EQ(Record(OneLine(one.data())).single(0), values[k]);  // a form the plain reading leaves
            EXPECT_EQ(kept[k].size == 0, values[k] == 0.0f || one.data().size() > 11) << one.data().constData();
        }
    }
    // texts that are not the kept ones
    SingleText one;
    RecordWriter w;
    w.single(2.5f, one);
    ASSERT_EQ(one.size, 3);
    struct Case {
        const char* line;
        float value;
    };
    for (const Case& c : {Case{"2.55", 2.55f}, Case{"2.", 2.0f}, Case{"2.4", 2.4f}, Case{"2.5,1", 2.5f}, Case{"12.5", 12.5f}}) {
        SCOPED_TRACE(c.line);
        float v = 0;
        ASSERT_TRUE(RecordReader::PlainSingles(QByteArrayView(c.line), &v, 1, &one));
        EXPECT_EQ(v, c.value);
    }
    float v = 0;
    EXPECT_FALSE(RecordReader::PlainSingles(QByteArrayView("2.5 "), &v, 1, &one));  // the record says what is wrong
    // a record's item the same way
    const Record rec = OneLine("2.5,2.55,\"2.5\",x");
    EXPECT_EQ(rec.single(0, &one), 2.5f);
    EXPECT_EQ(rec.single(1, &one), 2.55f);
    EXPECT_EQ(ErrorOf([&] { rec.single(2, &one); }), ErrorOf([&] { rec.single(2); }));
    EXPECT_EQ(ErrorOf([&] { rec.single(3, &one); }), QStringLiteral("Type mismatch"));
    EXPECT_EQ(ErrorOf([&] { rec.single(4, &one); }), QStringLiteral("Input past end of file"));
}

// A line read by its kept texts only when it holds exactly those texts
// and ends there; any other line is left whole to the usual reading.
TEST(RecordReader, ALineOfKeptTextsIsReadOnlyWhenItIsExactlyThose)
{
    SingleText kept[2];
    RecordWriter w;
    w.single(2.5f, kept[0]).single(-1.75f, kept[1]);
    struct Case {
        const char* data;
        bool kept;
    };
    const Case cases[] = {
        {"2.5,-1.75\r\nnext", true}, {"2.5,-1.75\nnext", true},   {"2.5,-1.75", false},
        {"2.5,-1.75,3\r\n", false},  {"2.5,-1.755\r\n", false}, {"2.5,-1.7\r\n", false},
        {"2.5,-1.75\r", false},       {"2.5,-1.75\r\r\n", false}, {"2.5;-1.75\r\n", false},
        {" 2.5,-1.75\r\n", false},   {"2.5,-1.75 \r\n", false}, {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        RecordReader r{QByteArray(c.data)};
        float v[2] = {0, 0};
        EXPECT_EQ(r.nextKeptSingles(v, 2, kept), c.kept);
        if (c.kept) {
            EXPECT_EQ(v[0], 2.5f);
            EXPECT_EQ(v[1], -1.75f);
            EXPECT_EQ(r.lineNumber(), 1);
            EXPECT_EQ(r.nextLine(), QByteArrayView("next"));
        } else if (*c.data) {
            EXPECT_EQ(r.lineNumber(), 0);
            QByteArray whole(c.data);
            const qsizetype lf = whole.indexOf('\n');
            if (lf >= 0) whole.truncate(lf);
            if (whole.endsWith('\r')) whole.chop(1);
            EXPECT_EQ(r.nextLine(), QByteArrayView(whole));
        }
    }
}

TEST(RecordReader, SinglesComeBackBitForBit)
{
    const float awkward[] = {
        0.1f, 0.2f, 0.3f, 1.0f / 3.0f, 2.0f / 3.0f, 2.675f, 100.0f, 1e-7f, 123456.79f, 16777216.0f,
        16777215.0f, 0.99999994f, 1.0000001f, 1.17549435e-38f, std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), -0.1f, 3.14159265f,
        1e10f, 9.99999944e-11f, 7.0f / 1.75f, 0.0625f, 1.75f * 1.1f, 4.2e-5f, 65504.0f, 33554436.0f,
    };
    RecordWriter w;
    for (float f : awkward) w.single(f);
    w.endLine();
    RecordReader r(w.data());
    const Record rec = r.next();
    ASSERT_EQ(rec.count(), int(std::size(awkward)));
    for (int i = 0; i < rec.count(); ++i) {
        const float back = rec.single(i);
        EXPECT_EQ(std::memcmp(&back, &awkward[i], sizeof back), 0)
            << "wrote " << awkward[i] << ", read " << back;
    }
}

TEST(RecordReader, DamagedBytesFailCleanly)
{
    // lines built from the characters that matter to the reader: every item
    // either reads or throws RecordError, never anything else
    const char alphabet[] = "0123456789.,-+eEdD\"# TRUEFALS\r\n\t\xff\xc3x";
    std::mt19937 rng(12345);
    for (int round = 0; round < 3000; ++round) {
        QByteArray data;
        const int len = int(rng() % 60);
        for (int k = 0; k < len; ++k) data += alphabet[rng() % (sizeof alphabet - 1)];
        if (round % 100 == 0) data += QByteArray(500, '9');
        RecordReader r(data);
        while (!r.atEnd()) {
            const Record rec = r.next();
            for (int i = 0; i <= rec.count(); ++i) {
                for (int type = 0; type < 5; ++type) {
                    try {
                        switch (type) {
                        case 0: rec.str(i); break;
                        case 1: rec.boolean(i); break;
                        case 2: rec.i16(i); break;
                        case 3: rec.i32(i); break;
                        default: EXPECT_TRUE(std::isfinite(rec.single(i))); break;
                        }
                    } catch (const RecordError&) {
                    }
                }
            }
        }
    }
}

// ---------------------------------------------------------------- files

QByteArray FileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

TEST(WriteFileAtomically, ReplacesTheFileAndLeavesNothingElse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("JOB.RCK");
    QString error;
    ASSERT_TRUE(WriteFileAtomically(path, "first\r\n", &error)) << error.toStdString();
    ASSERT_TRUE(WriteFileAtomically(path, "second\r\n", &error)) << error.toStdString();
    EXPECT_EQ(FileBytes(path), QByteArray("second\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"JOB.RCK"});

    QByteArray back;
    ASSERT_TRUE(ReadWholeFile(path, &back, &error));
    EXPECT_EQ(back, QByteArray("second\r\n"));
}

TEST(WriteFileAtomically, FolderThatDoesNotExist)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("nowhere/JOB.RCK");
    QString error;
    EXPECT_FALSE(WriteFileAtomically(path, "data", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
}

TEST(WriteFileAtomically, AFailedWriteLeavesTheOldFile)
{
    // The file system refuses the write part way through (a file size limit
    // stands in for a full disk); the old file must stay as it was.
    QTemporaryDir dir;
    const QString path = dir.filePath("GORVAIN.DAT");
    ASSERT_TRUE(WriteFileAtomically(path, "old contents\r\n"));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    auto* oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    const bool ok = WriteFileAtomically(path, QByteArray(100000, 'x'), &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FileBytes(path), QByteArray("old contents\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"GORVAIN.DAT"});
}

// A full disk (a file-size limit stands in for it) with writes of any size,
// also ones small enough to sit in a write buffer until the commit: the
// failure is reported with the system's reason, the old file stays byte for
// byte and no temporary file is left behind.
TEST(WriteFileAtomically, AFullDiskKeepsTheOldFileAndSaysWhy)
{
    for (const qsizetype size : {qsizetype(40), qsizetype(3000), qsizetype(100000)}) {
        SCOPED_TRACE(size);
        QTemporaryDir dir;
        const QString path = dir.filePath("MARKUP.DAT");
        const QByteArray old = "\"old\",\"contents\"\r\n";
        ASSERT_TRUE(WriteFileAtomically(path, old));
        QString error;
        bool ok = true;
        {
            const testfile::FileSizeLimit full(16);
            ASSERT_TRUE(full.ok());
            ok = WriteFileAtomically(path, QByteArray(size, 'x'), &error);
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
        EXPECT_EQ(FileBytes(path), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"MARKUP.DAT"});
    }
}

TEST(WriteFileAtomically, KeepsThePermissionsOfTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("DNAME.DAT");
    ASSERT_TRUE(WriteFileAtomically(path, "old\r\n"));
    const auto perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup;
    ASSERT_TRUE(QFile::setPermissions(path, perms));
    ASSERT_TRUE(WriteFileAtomically(path, "new\r\n"));
    EXPECT_EQ(QFile::permissions(path) & 0x7077, perms & 0x7077);  // owner, group, others
    EXPECT_EQ(FileBytes(path), QByteArray("new\r\n"));
}

TEST(WriteFileAtomically, AReadOnlyFileIsNotReplaced)
{
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes read-only files";
    QTemporaryDir dir;
    const QString path = dir.filePath("GORVAIN.DAT");
    ASSERT_TRUE(WriteFileAtomically(path, "old\r\n"));
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    QString error;
    EXPECT_FALSE(WriteFileAtomically(path, "new\r\n", &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(EACCES)));
    EXPECT_EQ(FileBytes(path), QByteArray("old\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"GORVAIN.DAT"});
}

TEST(WriteFileAtomically, ReadOnlyFolder)
{
    if (geteuid() == 0) GTEST_SKIP() << "the superuser writes into read-only folders";
    QTemporaryDir dir;
    const QString path = dir.filePath("DNAME.DAT");
    ASSERT_TRUE(WriteFileAtomically(path, "old\r\n"));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QString error;
    EXPECT_FALSE(WriteFileAtomically(path, "new\r\n", &error));
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(FileBytes(path), QByteArray("old\r\n"));
}

// A link names the file to write: that file is written, the link stays, also
// when the file does not exist yet. A loop of links is refused and nothing
// is written.
TEST(WriteFileAtomically, FollowsALinkAndRefusesALoop)
{
    QTemporaryDir dir;
    const QString link = dir.filePath("JOB.RCK");
    ASSERT_EQ(symlink("saved/REAL.RCK", QFile::encodeName(link).constData()), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir("saved"));
    QString error;
    ASSERT_TRUE(WriteFileAtomically(link, "first\r\n", &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(FileBytes(dir.filePath("saved/REAL.RCK")), QByteArray("first\r\n"));
    ASSERT_TRUE(WriteFileAtomically(link, "second\r\n", &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(FileBytes(dir.filePath("saved/REAL.RCK")), QByteArray("second\r\n"));
    EXPECT_EQ(QDir(dir.filePath("saved")).entryList(QDir::Files | QDir::Hidden), QStringList{"REAL.RCK"});

    const QString a = dir.filePath("A.RCK"), b = dir.filePath("B.RCK");
    ASSERT_EQ(symlink("B.RCK", QFile::encodeName(a).constData()), 0);
    ASSERT_EQ(symlink("A.RCK", QFile::encodeName(b).constData()), 0);
    EXPECT_FALSE(WriteFileAtomically(a, "data", &error));
    EXPECT_EQ(error, QString::fromLocal8Bit(std::strerror(ELOOP)));
    EXPECT_TRUE(QFileInfo(a).isSymLink());
    EXPECT_TRUE(QFileInfo(b).isSymLink());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name),
              (QStringList{"A.RCK", "B.RCK", "JOB.RCK"}));
}

// Any name the folder takes can be saved, the longest included.
TEST(WriteFileAtomically, ALongFileNameSaves)
{
    QTemporaryDir dir;
    const QString name = QString(246, QLatin1Char('n')) + QStringLiteral(".RCK");
    ASSERT_EQ(name.size(), 250);
    const QString path = dir.filePath(name);
    QString error;
    ASSERT_TRUE(WriteFileAtomically(path, "data\r\n", &error)) << error.toStdString();
    ASSERT_TRUE(WriteFileAtomically(path, "more\r\n", &error)) << error.toStdString();
    EXPECT_EQ(FileBytes(path), QByteArray("more\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

// Sets when the file's bytes were last written.
bool SetWritten(const QString& path, qint64 sec, qint64 nsec)
{
    const timespec times[2] = {{time_t(sec), long(nsec)}, {time_t(sec), long(nsec)}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0;
}

void RewriteInPlace(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The identity a save gives is the file's as it lies on disk; an identity
// proves the file unchanged only when the step of the time stamps in which
// it was written had passed when it was seen, and then any rewrite (in place
// or by a rename, whatever its size) shows.
TEST(FileIdentity, ProvesOnlyTheSameBytesOnceTheirTimeStepHasPassed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("JOB.RCK");
    QString error;
    FileIdentity written;
    ASSERT_TRUE(WriteFileAtomically(path, "first\r\n", &error, {}, nullptr, &written)) << error.toStdString();
    FileIdentity now = IdentityOfFile(path);
    ASSERT_TRUE(written.valid());
    EXPECT_EQ(written.inode, now.inode);
    EXPECT_EQ(written.device, now.device);
    EXPECT_EQ(written.size, 7);
    EXPECT_EQ(written.writtenSec, now.writtenSec);
    EXPECT_EQ(written.writtenNsec, now.writtenNsec);
    // just written (usually within the clock tick of the stamp, when a
    // rewrite may carry the same time)
    EXPECT_EQ(written.Proves(now), !written.recent);
    EXPECT_FALSE(IdentityOfFile(dir.filePath("missing")).valid());
    EXPECT_FALSE(IdentityOfFile(dir.path()).valid());

    timespec clock {};
    ASSERT_EQ(::clock_gettime(CLOCK_REALTIME_COARSE, &clock), 0);
    const qint64 sec = clock.tv_sec;
    struct Case {
        const char* what;
        qint64 sec, nsec;
        bool recent;
    };
    const Case cases[] = {
        {"ten seconds ago", sec - 10, 123456789, false},
        {"a fine stamp a second ago", sec - 1, 987654321, false},
        {"a whole second, a second ago (a two-second step)", sec - 1, 0, true},
        {"a whole second, three seconds ago", sec - 3, 0, false},
        {"in the future", sec + 5, 1, true},
        {"far in the future (seconds beyond a nanosecond count)", 15'000'000'000, 1, true},
        {"long ago", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(SetWritten(path, c.sec, c.nsec));
        const FileIdentity seen = IdentityOfFile(path);
        EXPECT_EQ(seen.recent, c.recent);
        EXPECT_EQ(seen.Proves(IdentityOfFile(path)), !c.recent);
    }

    ASSERT_TRUE(SetWritten(path, sec - 10, 123456789));
    const FileIdentity seen = IdentityOfFile(path);
    ASSERT_TRUE(seen.Proves(IdentityOfFile(path)));
    // the same size rewritten in place
    RewriteInPlace(path, "again\r\n");
    EXPECT_FALSE(seen.Proves(IdentityOfFile(path)));
    // even with the old time put back, another file by a rename
    ASSERT_TRUE(WriteFileAtomically(path, "first\r\n", &error)) << error.toStdString();
    ASSERT_TRUE(SetWritten(path, sec - 10, 123456789));
    EXPECT_FALSE(seen.Proves(IdentityOfFile(path)));

    // a read gives the identity of the file it read
    QByteArray back;
    FileIdentity read;
    ASSERT_TRUE(ReadWholeFile(path, &back, &error, nullptr, MaxRecordFileBytes, &read));
    EXPECT_TRUE(read.Proves(IdentityOfFile(path)));
}

// A rename never replaces a file already at the new name.
TEST(RenameNoReplace, MovesOnlyToAFreeName)
{
    QTemporaryDir dir;
    const QString from = dir.filePath("new.tmp"), to = dir.filePath("book.xlsx");
    for (const auto& [p, bytes] : {std::pair{from, QByteArray("new")}, std::pair{to, QByteArray("theirs")}}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    EXPECT_EQ(RenameNoReplace(from, to), EEXIST);
    EXPECT_EQ(FileBytes(to), QByteArray("theirs"));
    EXPECT_EQ(FileBytes(from), QByteArray("new"));

    const QString free = dir.filePath("book (2).xlsx");
    EXPECT_EQ(RenameNoReplace(from, free), 0);
    EXPECT_EQ(FileBytes(free), QByteArray("new"));
    EXPECT_FALSE(QFileInfo::exists(from));
    EXPECT_EQ(FileBytes(to), QByteArray("theirs"));
    EXPECT_EQ(RenameNoReplace(from, dir.filePath("other.xlsx")), ENOENT);
}

TEST(ReadWholeFile, MissingFileIsReported)
{
    QTemporaryDir dir;
    QByteArray data("untouched");
    QString error;
    EXPECT_FALSE(ReadWholeFile(dir.filePath("none.RCK"), &data, &error));
    EXPECT_FALSE(error.isEmpty());
}

// Anything that is not a regular file is refused unread: a named pipe
// without a writer would otherwise block for ever, a folder or a device makes
// no sense; so is a file far larger than any record file.
TEST(ReadWholeFile, RefusesWhatIsNoRecordFile)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("PIPE.RCK");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = dir.filePath("BIG.RCK");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(MaxRecordFileBytes + 1));  // sparse: no disk space taken
    }
    const QString fits = dir.filePath("FITS.RCK");
    {
        QFile f(fits);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(MaxRecordFileBytes));
    }
    const struct {
        QString path;
        bool read;
    } cases[] = {{fifo, false}, {dir.path(), false}, {"/dev/zero", false}, {big, false}, {fits, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.path.toStdString());
        QByteArray data("untouched");
        QString error;
        bool refused = false;
        const bool ok = ReadWholeFile(k.path, &data, &error, &refused);
        EXPECT_EQ(ok, k.read);
        EXPECT_EQ(refused, !k.read);
        if (k.read) {
            EXPECT_EQ(data.size(), MaxRecordFileBytes);
        } else {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(data, QByteArray("untouched"));
        }
    }
    QByteArray data;
    bool refused = true;
    EXPECT_FALSE(ReadWholeFile(dir.filePath("none.RCK"), &data, nullptr, &refused));
    EXPECT_FALSE(refused);  // missing, not refused
}

// A file that says it is empty (the system's files under /proc) or that is
// larger than it said when it was opened is read to its real end; one that
// passes the limit that way is refused all the same. The bytes read are the
// file's, whatever its size.
TEST(ReadWholeFile, ReadsToTheRealEndWithinTheLimit)
{
    QByteArray status;
    QString error;
    ASSERT_TRUE(ReadWholeFile(QStringLiteral("/proc/self/status"), &status, &error)) << error.toStdString();
    EXPECT_TRUE(status.startsWith("Name:")) << status.left(80).toStdString();
    bool refused = false;
    QByteArray data("untouched");
    EXPECT_FALSE(ReadWholeFile(QStringLiteral("/proc/self/status"), &data, &error, &refused, 16));
    EXPECT_TRUE(refused);
    EXPECT_EQ(data, QByteArray("untouched"));

    QTemporaryDir dir;
    for (const qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(4095), qsizetype(4096), qsizetype(68000),
                                 qsizetype(65536 * 3 + 7)}) {
        SCOPED_TRACE(size);
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype k = 0; k < size; ++k) bytes[k] = char('a' + k % 23);
        const QString path = dir.filePath(QStringLiteral("F%1.RCK").arg(size));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), size);
        f.close();
        QByteArray back;
        ASSERT_TRUE(ReadWholeFile(path, &back, &error));
        EXPECT_EQ(back, bytes);
        // exactly at the limit read, one byte over refused
        EXPECT_TRUE(ReadWholeFile(path, &back, &error, nullptr, size));
        if (size > 0) EXPECT_FALSE(ReadWholeFile(path, &back, &error, &refused, size - 1));
    }
}

// Only the byte order mark at the very start of the file is skipped; a
// U+FEFF that begins a string item is part of its text and survives a save
// and a load unchanged.
TEST(RecordReader, AZeroWidthNoBreakSpaceInAnItemIsKept)
{
    const QString text = QString(QChar(0xFEFF)) + QStringLiteral("Caf\u00e9");
    RecordWriter w;
    w.str(text).str(QString(QChar(0xFEFF))).endLine();
    for (const QByteArray& file : {w.data(), QByteArray("\xEF\xBB\xBF") + w.data()}) {
        RecordReader r(file);
        const Record rec = r.next();
        EXPECT_EQ(rec.str(0), text);
        EXPECT_EQ(rec.str(1), QString(QChar(0xFEFF)));
    }
}

} // namespace
