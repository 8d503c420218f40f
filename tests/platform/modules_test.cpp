// Every module of the program is found by its file name in the one modules'
// folder: with that folder empty, each use says which module is missing, in
// the same words, and nothing is loaded.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <functional>

#include "export/workbook_library.h"
#include "paper/svg_library.h"
#include "platform/audio_input.h"
#include "platform/modules.h"
#include "platform/pdf_outline.h"
#include "platform/printer.h"
#include "platform/sound_file.h"
#include "support/qstring_print.h"

namespace {

// The modules' folder set for the life of the object.
class FolderForModules {
public:
    explicit FolderForModules(const QString& folder) : saved_(platform::ModuleFolder())
    {
        platform::SetModuleFolder(folder);
    }
    ~FolderForModules() { platform::SetModuleFolder(saved_); }

private:
    QString saved_;
};

TEST(Modules, EachMissingModuleIsNamedInTheSameWords)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const struct {
        const char* file;
        std::function<bool()> loadedBefore;  // a module kept once loaded is not asked again
        std::function<QString()> use;        // the reason the use gives
    } modules[] = {
        {"libsoundmask-pdf-outline.so", [] { return false; },
         [] {
             try {
                 platform::AddPdfOutline("%PDF-1.4", {{"A", 0, 0}});
             } catch (const platform::PrinterError& e) {
                 return e.description();
             }
             return QString();
         }},
        {"libsoundmask-sound-file.so", [] { return platform::SoundFileModuleLoaded(); },
         [&] { return platform::SoundFile::Open(empty.filePath("none.wav")).Why(); }},
        {"libsoundmask-audio-input.so", [] { return platform::AudioInputModuleLoaded(); },
         [] { return platform::AudioInputDevices().Why(); }},
        {"libsoundmask-workbook.so", [] { return false; },
         [] {
             QString why;
             return exporting::TryXlsx(&why) ? QString() : why;
         }},
        {"libsoundmask-workbook-reader.so", [] { return false; },
         [] {
             QString why;
             return exporting::TryXlsxReader(&why) ? QString() : why;
         }},
        {"libsoundmask-svg.so", [] { return false; },
         [] {
             QString why;
             return paper::TrySvg(&why) ? QString() : why;
         }},
    };
    for (const auto& m : modules) {
        SCOPED_TRACE(m.file);
        EXPECT_EQ(platform::ModulePath(m.file), platform::ModuleFolder() + "/" + m.file);
        if (m.loadedBefore()) continue;
        QString why;
        {
            const FolderForModules folder(empty.path());
            EXPECT_EQ(platform::ModulePath(m.file), empty.path() + "/" + m.file);
            why = m.use();
        }
        EXPECT_TRUE(why.contains(QStringLiteral("the program's module %1 cannot be loaded (").arg(m.file))) << why.toStdString();
        EXPECT_TRUE(why.contains(empty.path())) << "the loader's reason names where it looked: " << why.toStdString();
        EXPECT_FALSE(m.loadedBefore());
    }
}

TEST(Modules, ABuildsModuleIsFoundInTheFolderTheTestsName)
{
    QString why;
    EXPECT_NE(exporting::TryXlsx(&why), nullptr) << why.toStdString();
    EXPECT_NE(exporting::TryXlsxReader(&why), nullptr) << why.toStdString();
    EXPECT_NE(paper::TrySvg(&why), nullptr) << why.toStdString();
    EXPECT_NE(platform::ModuleFunction("libsoundmask-pdf-outline.so", "soundmask_add_pdf_outline", &why), nullptr) << why.toStdString();
    // a module without the entry point asked for is not the program's
    EXPECT_EQ(platform::ModuleFunction("libsoundmask-svg.so", "no_such_entry", &why), nullptr);
    EXPECT_EQ(why, platform::ModulePath("libsoundmask-svg.so") + " is not the program's module libsoundmask-svg.so");
    EXPECT_EQ(platform::ModuleOfAnotherVersion("libsoundmask-svg.so"),
              "the program's module libsoundmask-svg.so is of another version");
}

}  // namespace
