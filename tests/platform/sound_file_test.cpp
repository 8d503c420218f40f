// Recordings read through the module loaded with the first of them: this
// process maps neither libsndfile nor the module until a recording is
// opened (its own maps are the witness); a missing module and a file that
// is no recording say why; the samples come back as written.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/modules.h"
#include "platform/sound_file.h"
#include "support/qstring_print.h"
#include "support/test_paths.h"

#include <cstring>

namespace {

QByteArray Maps()
{
    QFile f(QStringLiteral("/proc/self/maps"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void Put16(QByteArray& b, quint16 v) { b.append(char(v & 0xff)).append(char(v >> 8)); }
void Put32(QByteArray& b, quint32 v)
{
    Put16(b, quint16(v & 0xffff));
    Put16(b, quint16(v >> 16));
}

// A 16-bit PCM WAV file of `samples` at `rate`, written byte by byte.
QByteArray Wav(const std::vector<qint16>& samples, int rate, int channels)
{
    QByteArray b("RIFF");
    Put32(b, quint32(36 + samples.size() * 2));
    b.append("WAVEfmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, quint16(channels));
    Put32(b, quint32(rate));
    Put32(b, quint32(rate * channels * 2));
    Put16(b, quint16(channels * 2));
    Put16(b, 16);
    b.append("data");
    Put32(b, quint32(samples.size() * 2));
    for (qint16 s : samples) Put16(b, quint16(s));
    return b;
}

TEST(SoundFile, TheModuleIsMappedByTheFirstRecordingAndReadsItsSamples)
{
    if (platform::SoundFileModuleLoaded()) GTEST_SKIP() << "a test before this one read a recording";
    EXPECT_FALSE(Maps().contains("libsndfile")) << "mapped before any recording was read";
    EXPECT_FALSE(Maps().contains("libsoundmask-sound-file"));

    QTemporaryDir dir;
    std::vector<qint16> samples;
    for (int i = 0; i < 300; ++i) samples.push_back(qint16(i * 100 - 15000));
    QFile out(dir.filePath("short.wav"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(Wav(samples, 48000, 2));
    out.close();

    // a module that is not there: said, and nothing mapped
    const QString modules = platform::ModuleFolder();
    platform::SetModuleFolder(dir.path());
    const platform::Outcome<platform::SoundFile> missing = platform::SoundFile::Open(dir.filePath("short.wav"));
    platform::SetModuleFolder(modules);
    ASSERT_FALSE(missing);
    EXPECT_TRUE(missing.Why().startsWith("Recordings cannot be read: the program's module libsoundmask-sound-file.so "
                                         "cannot be loaded ("))
        << missing.Why().toStdString();
    EXPECT_FALSE(platform::SoundFileModuleLoaded());

    platform::Outcome<platform::SoundFile> f = platform::SoundFile::Open(dir.filePath("short.wav"));
    ASSERT_TRUE(f) << f.Why().toStdString();
    EXPECT_TRUE(platform::SoundFileModuleLoaded());
    EXPECT_TRUE(Maps().contains("libsndfile"));
    EXPECT_TRUE(Maps().contains("libsoundmask-sound-file.so"));
    EXPECT_EQ(f->Frames(), 150);
    EXPECT_EQ(f->Rate(), 48000);
    EXPECT_EQ(f->Channels(), 2);
    std::vector<float> got(400, 9.0f);
    EXPECT_EQ((*f).Read(got.data(), 200), 150);
    for (int i = 0; i < 300; ++i) EXPECT_FLOAT_EQ(got[size_t(i)], samples[size_t(i)] / 32768.0f) << i;
    EXPECT_EQ((*f).Read(got.data(), 200), 0);
    EXPECT_TRUE(f->Fault().isEmpty());

    // a file that is no recording: libsndfile's reason with the file's name
    QFile text(dir.filePath("notes.wav"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("these are notes, not sound");
    text.close();
    const platform::Outcome<platform::SoundFile> notes = platform::SoundFile::Open(dir.filePath("notes.wav"));
    ASSERT_FALSE(notes);
    EXPECT_TRUE(notes.Why().startsWith("notes.wav cannot be read as a recording (")) << notes.Why().toStdString();

    // moved, the file is closed once
    platform::SoundFile moved = std::move(*f);
    EXPECT_EQ(moved.Channels(), 2);
}

}  // namespace
