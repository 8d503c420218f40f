#pragma once
// A fixture for the project file's extension block: the large sample
// loaded, its bytes at hand, and the project saved to and loaded from a
// temporary folder as File/Save and File/Open do.
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "store/project_file.h"
#include "store/store.h"
#include "support/file_util.h"
#include "support/sample_projects.h"

namespace testsupport {

class SampleFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(LoadSample(Sample::LargeDesign));
        sample = testfile::ReadBytes(SamplePath(Sample::LargeDesign));
    }
    // The open project saved as `name`; the bytes written.
    QByteArray save(const QString& name)
    {
        QString fileName;
        const store::ProjectFileResult r = store::SaveProjectFile(dir.filePath(name), fileName);
        EXPECT_TRUE(r.ok()) << r.Why().toStdString();
        return testfile::ReadBytes(dir.filePath(name));
    }
    // A fresh store, then `name` opened.
    store::ProjectFileResult load(const QString& name)
    {
        store::ResetStore();
        QString fileName;
        return store::LoadProjectFile(dir.filePath(name), fileName);
    }
    QTemporaryDir dir;
    QByteArray sample;  // the sample file's bytes
};

} // namespace testsupport
