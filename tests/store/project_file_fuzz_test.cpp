// Damaged project files: whatever the damage, loading ends in a clean load or
// a clean failure with its message, never a crash, and leaves the project
// data in a state that saves and loads again.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <random>

#include "support/file_util.h"
#include "project_fill.h"
#include "store/project_file.h"
#include "store/store.h"

using namespace store;
using namespace testfile;

namespace {

class Damage {
public:
    explicit Damage(uint32_t seed) : rng_(seed) {}

    QByteArray apply(QByteArray d)
    {
        const int rounds = 1 + pick(3);
        for (int r = 0; r < rounds && !d.isEmpty(); ++r) d = once(d);
        return d;
    }

private:
    int pick(int n) { return int(rng_() % uint32_t(n)); }
    qsizetype at(const QByteArray& d) { return qsizetype(rng_() % uint64_t(d.size())); }

    // Position of a random occurrence of c, or -1.
    qsizetype find(const QByteArray& d, char c)
    {
        const qsizetype from = at(d);
        qsizetype p = d.indexOf(c, from);
        if (p < 0) p = d.indexOf(c);
        return p;
    }

    QByteArray once(QByteArray d)
    {
        static const char* const numbers[] = {
            "99999999999999999999", "1e400",  "-1e400", "-2147483649", "2147483648", "32768",      "-32769",
            "1e38",                 "3.5e38", "NaN",    "inf",         "-0",         "#TRUE#",     "\"",
            "",                     ".",      "-",      "1.5.5",       "0x10",       "\"unclosed", "120",
            "121",                  "-1",     "31",     "9",           "11",
        };
        switch (pick(10)) {
        case 0:  // cut short anywhere
            d.truncate(at(d));
            break;
        case 1: {  // flip bytes
            const int n = 1 + pick(4);
            for (int i = 0; i < n; ++i) d[at(d)] = char(rng_() & 0xff);
            break;
        }
        case 2: {  // delete a comma
            const qsizetype p = find(d, ',');
            if (p >= 0) d.remove(p, 1);
            break;
        }
        case 3: {  // duplicate a comma
            const qsizetype p = find(d, ',');
            if (p >= 0) d.insert(p, ',');
            break;
        }
        case 4: {  // delete a quote
            const qsizetype p = find(d, '"');
            if (p >= 0) d.remove(p, 1);
            break;
        }
        case 5: {  // duplicate a quote
            const qsizetype p = find(d, '"');
            if (p >= 0) d.insert(p, '"');
            break;
        }
        case 6: {  // an item replaced by an awkward value
            QList<QByteArray> lines = Lines(d);
            if (lines.isEmpty()) break;
            const int l = pick(int(lines.size()));
            QList<QByteArray> items = Items(lines[l]);
            items[pick(int(items.size()))] = numbers[pick(int(std::size(numbers)))];
            lines[l] = JoinItems(items);
            d = JoinLines(lines);
            break;
        }
        case 7: {  // stray line ends and control bytes
            // string literals only: the table outlives every call
            static const char* const junk[] = {"\r", "\n", "\r\n", "\0", "\t", "\x1a"};
            d.insert(at(d), QByteArray(junk[pick(int(std::size(junk)))], 1));
            break;
        }
        case 8: {  // a line deleted
            QList<QByteArray> lines = Lines(d);
            if (!lines.isEmpty()) lines.removeAt(pick(int(lines.size())));
            d = JoinLines(lines);
            break;
        }
        default: {  // a line doubled
            QList<QByteArray> lines = Lines(d);
            if (!lines.isEmpty()) {
                const int l = pick(int(lines.size()));
                lines.insert(l, lines[l]);
            }
            d = JoinLines(lines);
            break;
        }
        }
        return d;
    }

    std::mt19937 rng_;
};

TEST(ProjectFileFuzz, DamagedFilesLoadCleanlyOrFailCleanly)
{
    // A thousand saves: in memory where the machine allows it.
    QTemporaryDir dir(testfile::MemoryFolderTemplate(QStringLiteral("soundmask-fuzz")));
    ASSERT_TRUE(dir.isValid());
    const QString good = dir.path() + "/good.rck";
    const QString bad = dir.path() + "/bad.rck";
    const QString again = dir.path() + "/again.rck";

    ResetStore();
    testfill::FillProject(St(), true);
    QString fileName;
    ASSERT_TRUE(SaveProjectFile(good, fileName).ok());
    const QByteArray valid = ReadBytes(good);

    int loaded = 0;
    int failed = 0;
    constexpr int Cases = 2000;
    for (int n = 0; n < Cases; ++n) {
        const QByteArray damaged = Damage(uint32_t(n) * 2654435761u + 17u).apply(valid);
        ASSERT_TRUE(WriteBytes(bad, damaged));
        ResetStore();
        ProjectFileResult r = ProjectFileNotes();  // replaced by the load
        QString name = "BEFORE.RCK";
        ASSERT_NO_THROW(r = LoadProjectFile(bad, name)) << "case " << n;
        if (r.ok()) {
            ++loaded;
            EXPECT_TRUE(r.Why().isEmpty()) << "case " << n;
            EXPECT_EQ(name, "BAD.RCK");
        } else {
            ++failed;
            ASSERT_FALSE(r.ok()) << "case " << n;
            EXPECT_EQ(r.fault().message.title, "File Error") << "case " << n;
            EXPECT_GE(r.fault().report, r.fault().empty ? 36 : 37) << "case " << n;
            EXPECT_LE(r.fault().report, 59) << "case " << n;
            EXPECT_GE(r.fault().index, 0);
            EXPECT_LE(r.fault().index, 30);
            EXPECT_TRUE(r.Why().contains(r.fault().empty ? " is empty: it is not a project file"
                                                        : " is not a complete project file: "))
                << "case " << n;
            EXPECT_EQ(name, "BEFORE.RCK");
        }
        // Whatever was read is within the ranges the reader accepts: the
        // project data saves, what it saved loads again and saves the same
        // (a successful load sets ExportAllowed, so it is set here too).
        // Checked on every fourth case to keep the test quick.
        if (n % 4 != 0) continue;
        St().ExportAllowed = true;
        ASSERT_TRUE(SaveProjectFile(again, name).ok()) << "case " << n;
        const QByteArray saved = ReadBytes(again);
        ResetStore();
        const ProjectFileResult back = LoadProjectFile(again, name);
        ASSERT_TRUE(back.ok()) << "case " << n << ": " << back.Why().toStdString();
        ASSERT_TRUE(SaveProjectFile(again, name).ok()) << "case " << n;
        const QByteArray savedAgain = ReadBytes(again);
        if (savedAgain != saved) {
            const QList<QByteArray> a = Lines(saved), b = Lines(savedAgain);
            for (int l = 0; l < std::min(a.size(), b.size()); ++l)
                if (a[l] != b[l]) ADD_FAILURE() << "line " << l + 1 << ": " << a[l].toStdString() << " | " << b[l].toStdString();
            FAIL() << "case " << n;
        }
    }
    std::printf("damaged files: %d loaded, %d failed\n", loaded, failed);
    // Both outcomes were exercised.
    EXPECT_GT(loaded, Cases / 20);
    EXPECT_GT(failed, Cases / 4);
}

} // namespace
