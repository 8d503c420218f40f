#pragma once
// The catalogue tests' fixture: a fresh store whose program folder is a
// temporary copy of the program folder the build made, with its catalogue
// loaded; helpers to read a file's bytes and list a folder.
#include <gtest/gtest.h>
#include "support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "catalogue/catalogue_edit.h"
#include "catalogue/catalogue_save.h"
#include "store/catalogue_loader.h"
#include "store/store.h"
#include "support/qstring_print.h"

namespace cattest {

inline QByteArray Bytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

class CatalogueFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        app = tmp.path() + QStringLiteral("/Program");
        ASSERT_TRUE(QDir().mkpath(app));
        ASSERT_TRUE(QFile::copy((testpaths::AppDir() + QStringLiteral("/")) + store::ProductDatabaseName(), dbPath()));
        QFile::setPermissions(dbPath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        store::ResetStore();
        store::Run().AppPath = app;
        store::Run().DataPath = app;  // the writable files beside it, never the build's program folder
        const store::CatalogueLoadResult r = store::LoadProductData(app);
        ASSERT_TRUE(r.ok) << r.description.toStdString();
        original = Bytes(dbPath());
    }
    QString dbPath() const { return QDir(app).filePath(store::ProductDatabaseName()); }
    QStringList folderEntries() const
    {
        return QDir(app).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QTemporaryDir tmp;
    QString app;
    QByteArray original;
};

} // namespace cattest
