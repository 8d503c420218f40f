// The settings file survives its own writing: every value read is written
// back so that it reads back the same, and every line that is not used (a
// damaged one, one that is not UTF-8) is written back byte for byte and
// named. The cases the settings reader was fuzzed with, then a bounded
// random round trip. A pipe, a device or a file too large where the
// settings file is expected is refused at once and never replaced.
#include "store/program_settings.h"
#include "store/store.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

using store::ProgramSettings;

namespace {

// The lines of a settings text as the reader splits them (the CR before an
// LF taken off), numbered from 1.
std::vector<QByteArray> LinesOf(const QByteArray& text)
{
    std::vector<QByteArray> out;
    for (QByteArray l : text.split('\n')) {
        if (l.endsWith('\r')) l.chop(1);
        out.push_back(l);
    }
    return out;
}

bool IsUtf8(const QByteArray& b)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return QString(utf8(b)).toUtf8() == b;
}

// Read, written, read again: the same values and the same kept lines; the
// written text is a fixed point; every line not used is in the written text
// as it was, and a line that is not UTF-8 is named in Problems().
void ExpectRoundTrip(const QByteArray& text)
{
    SCOPED_TRACE(text.toPercentEncoding().constData());
    const ProgramSettings first = ProgramSettings::FromText(text);
    const QByteArray written = first.Text();
    const ProgramSettings second = ProgramSettings::FromText(written);
    EXPECT_EQ(second.Text(), written) << "written again, the file does not change";
    EXPECT_TRUE(second.Problems().size() == first.Problems().size());
    const std::vector<QByteArray> lines = LinesOf(text);
    const std::vector<QByteArray> out = LinesOf(written);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const QByteArray& line = lines[n];
        if (line.trimmed().isEmpty()) continue;
        const int eq = line.indexOf('=');
        const QString key = eq > 0 && IsUtf8(line) ? QString::fromUtf8(line.left(eq)) : QString();
        if (!key.isEmpty() && first.Has(key)) {
            EXPECT_TRUE(second.Has(key)) << key.toStdString();
            EXPECT_EQ(second.Text(key), first.Text(key)) << "the value of " << key.toStdString() << " reads back";
        }
        if (!IsUtf8(line)) {
            EXPECT_NE(std::find(out.begin(), out.end(), line), out.end()) << "line " << n + 1 << " kept byte for byte";
            bool named = false;
            for (const QString& p : first.Problems())
                named = named || p.startsWith(QStringLiteral("Line %1 of soundmask.conf ").arg(n + 1));
            EXPECT_TRUE(named) << "line " << n + 1 << " named";
        }
    }
}

TEST(SettingsRoundTrip, TheFuzzersCases)
{
    struct Case {
        const char* what;
        QByteArray text;
        const char* key;       // a value expected ("" none)
        QString value;
        const char* problem;   // the start of the one problem expected ("" none)
    };
    const Case cases[] = {
        {"a recent file in Latin-1", "recent.files=/home/ann/caf\xe9.RCK\tb.RCK\n", "", {},
         "Line 1 of soundmask.conf is not UTF-8 text; it is kept in the file as it is and not used."},
        {"UTF-8 cut short", "a=x\nb=v\xc3\n", "a", "x", "Line 2 of soundmask.conf is not UTF-8 text"},
        {"an encoded surrogate", "a=\xed\xa0\x80\n", "", {}, "Line 1 of soundmask.conf is not UTF-8"},
        {"a carriage return inside", "a=x\ry\n", "a", QStringLiteral("x\ry"), ""},
        {"a carriage return at the end", "a=x\r\r\n", "a", QStringLiteral("x\r"), ""},
        {"a lone carriage return at the end of the file", "a=x\r", "a", QStringLiteral("x"), ""},
        {"a kept line with its own carriage return", "no equals\r\r\nk=1\n", "k", QStringLiteral("1"), ""},
        {"a damaged escape with a carriage return", "proposal.terms=a\\q\r\r\n", "", {},
         "Line 1 of soundmask.conf holds a damaged value of \"proposal.terms\""},
        {"a NUL byte", QByteArray("a=1\0b\n", 6), "a", QString::fromUtf8(QByteArray("1\0b", 3)), ""},
        {"a byte order mark", "\xef\xbb\xbf" "a=1\nb=2\n", "b", QStringLiteral("2"), ""},
        {"escapes", "a=\\\\\\n\\r\\t\n", "a", QStringLiteral("\\\n\r\t"), ""},
        {"a key twice", "a=1\na=\xff\n", "a", QStringLiteral("1"), "Line 2 of soundmask.conf is not UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramSettings s = ProgramSettings::FromText(c.text);
        if (*c.key) EXPECT_EQ(s.Text(QString::fromLatin1(c.key), QStringLiteral("(none)")), c.value);
        if (*c.problem) {
            ASSERT_EQ(s.Problems().size(), 1) << s.Problems().join('|').toStdString();
            EXPECT_TRUE(s.Problems()[0].startsWith(QString::fromUtf8(c.problem))) << s.Problems()[0].toStdString();
        } else {
            EXPECT_TRUE(s.Problems().isEmpty()) << s.Problems().join('|').toStdString();
        }
        ExpectRoundTrip(c.text);
    }
}

TEST(SettingsRoundTrip, BoundedRandomTexts)
{
    // Bytes the reader treats specially, a few letters, and bytes that are
    // not UTF-8 on their own.
    static const char bytes[] = "ab.=\\nrt\t\r\n \x00\xc3\xa9\xff\xed\xa0";
    const QByteArray alphabet(bytes, sizeof bytes - 1);
    std::mt19937 random(20261215);
    for (int round = 0; round < 3000; ++round) {
        QByteArray text;
        const int length = int(random() % 40);
        for (int i = 0; i < length; ++i) text += alphabet[int(random() % alphabet.size())];
        // valid keys now and then, so that values are read
        if (random() % 2) text.prepend(QByteArray(random() % 2 ? "a=" : "a.b="));
        ExpectRoundTrip(text);
        if (HasFailure()) break;
    }
}

class SettingsFileKind : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        store::Run().DataPath = dir.path();
        store::ForgetSettings();
    }
    void TearDown() override { store::ForgetSettings(); }
    QString file() const { return store::SettingsFilePath(dir.path()); }

    // The settings read at once, refused with the file named, and a save
    // that leaves the file as it was.
    void expectRefused(const char* why)
    {
        QElapsedTimer clock;
        clock.start();
        ProgramSettings& s = store::Settings();
        EXPECT_LT(clock.elapsed(), 2000) << "read at once";
        ASSERT_EQ(s.Problems().size(), 1);
        EXPECT_EQ(s.Problems()[0], QDir::toNativeSeparators(file()) + " is not a settings file the program can read (" +
                                       why + "): the program's own settings apply, and the file is left as it is.");
        EXPECT_FALSE(s.Has("units.default"));
        s.Set("units.default", "metric");
        QString reason;
        EXPECT_FALSE(s.Save(&reason));
        EXPECT_TRUE(reason.startsWith("The program's settings could not be saved: ")) << reason.toStdString();
    }

    QTemporaryDir dir;
};

TEST_F(SettingsFileKind, ANamedPipeIsRefusedAtOnce)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(file()).constData(), 0600), 0);
    expectRefused("Not a regular file");
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(file()).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "still the pipe";
}

TEST_F(SettingsFileKind, ALinkToDevZeroIsRefusedAtOnce)
{
    ASSERT_TRUE(QFile::link("/dev/zero", file()));
    expectRefused("Not a regular file");
    EXPECT_EQ(QFileInfo(file()).symLinkTarget(), "/dev/zero");
}

TEST_F(SettingsFileKind, AFileTooLargeIsRefusedAndKept)
{
    QFile f(file());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const QByteArray line = "proposal.terms=" + QByteArray(1023, 'x') + '\n';
    for (qint64 n = 0; n <= store::MaxSettingsFileBytes / line.size(); ++n) ASSERT_EQ(f.write(line), line.size());
    f.close();
    const qint64 size = QFileInfo(file()).size();
    expectRefused("File too large");
    EXPECT_EQ(QFileInfo(file()).size(), size) << "not replaced";
}

} // namespace
