// The layers as the #include lines draw them: the base library (every folder
#include "support/test_paths.h"
// but the ui/ ones) never reaches a window header, the platform knows no
// subsystem, and neither layer's folders include each other in a circle.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <set>

namespace {

struct Include {
    QString file;    // src-relative path of the including file
    QString folder;  // its folder ("plans", "costing/ui")
    QString target;  // the included header ("reports/page_frame.h")
};

QString FolderOf(const QString& path)
{
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

bool IsUiFolder(const QString& folder) { return folder.endsWith(QLatin1String("/ui")); }

std::vector<Include> ReadIncludes()
{
    static const QRegularExpression line(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                         QRegularExpression::MultilineOption);
    const QDir src((testpaths::SourceDir() + QStringLiteral("/src")));
    std::vector<Include> out;
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = src.relativeFilePath(path);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << rel.toStdString();
            continue;
        }
        const QString text = QString::fromUtf8(f.readAll());
        auto m = line.globalMatch(text);
        while (m.hasNext()) out.push_back({rel, FolderOf(rel), m.next().captured(1)});
    }
    return out;
}

// Folder edges of one layer, and a circle among them if there is one.
QStringList FindCircle(const std::map<QString, std::set<QString>>& edges)
{
    std::map<QString, int> state;  // 0 unseen, 1 on the path, 2 done
    QStringList path;
    QStringList circle;
    std::function<bool(const QString&)> visit = [&](const QString& n) {
        state[n] = 1;
        path << n;
        const auto e = edges.find(n);
        if (e != edges.end()) {
            for (const QString& next : e->second) {
                if (state[next] == 1) {
                    circle = path.mid(path.indexOf(next)) << next;
                    return true;
                }
                if (state[next] == 0 && visit(next)) return true;
            }
        }
        path.removeLast();
        state[n] = 2;
        return false;
    };
    for (const auto& [n, targets] : edges)
        if (state[n] == 0 && visit(n)) return circle;
    return {};
}

TEST(IncludeGraph, TheSourcesAreThere)
{
    EXPECT_GT(ReadIncludes().size(), 500u);
}

TEST(IncludeGraph, NoBaseFileIncludesAWindowHeader)
{
    for (const Include& i : ReadIncludes()) {
        if (i.folder.isEmpty() || IsUiFolder(i.folder)) continue;  // main.cpp, windows
        EXPECT_FALSE(IsUiFolder(FolderOf(i.target)))
            << i.file.toStdString() << " includes the window header " << i.target.toStdString();
    }
}

TEST(IncludeGraph, ThePlatformKnowsNoSubsystem)
{
    for (const Include& i : ReadIncludes()) {
        if (!i.folder.startsWith(QLatin1String("platform"))) continue;
        const QString to = FolderOf(i.target);
        if (to.isEmpty()) continue;  // a header beside it
        EXPECT_TRUE(to.startsWith(QLatin1String("platform")))
            << i.file.toStdString() << " includes " << i.target.toStdString();
        if (!IsUiFolder(i.folder)) {
            EXPECT_FALSE(IsUiFolder(to)) << i.file.toStdString() << " includes " << i.target.toStdString();
        }
    }
}

TEST(IncludeGraph, NoFoldersIncludeEachOtherInACircle)
{
    std::map<QString, std::set<QString>> base, ui;
    for (const Include& i : ReadIncludes()) {
        const QString to = FolderOf(i.target);
        if (i.folder.isEmpty() || to.isEmpty() || to == i.folder) continue;
        if (IsUiFolder(i.folder) && IsUiFolder(to)) ui[i.folder].insert(to);
        else if (!IsUiFolder(i.folder)) base[i.folder].insert(to);
    }
    EXPECT_EQ(FindCircle(base).join(QLatin1String(" -> ")).toStdString(), "");
    EXPECT_EQ(FindCircle(ui).join(QLatin1String(" -> ")).toStdString(), "");
}

// The paper under every printout (frames, rows, logo) knows the platform and
// the project store only: no pricing, plans or documents.
TEST(IncludeGraph, ThePaperKnowsOnlyThePlatformAndTheStore)
{
    for (const Include& i : ReadIncludes()) {
        if (i.folder != QLatin1String("paper")) continue;
        const QString to = FolderOf(i.target);
        EXPECT_TRUE(to.isEmpty() || to == QLatin1String("paper") || to == QLatin1String("platform") ||
                    to == QLatin1String("store"))
            << i.file.toStdString() << " includes " << i.target.toStdString();
    }
}

// Documents of several sections are measured and numbered by the document
// engine only: no other printout counts its pages or numbers them itself.
TEST(IncludeGraph, OnlyTheDocumentEngineMeasuresAndNumbersDocuments)
{
    const QStringList engine{QStringLiteral("documents/document.cpp")};
    for (const Include& i : ReadIncludes()) {
        if (i.target != QLatin1String("platform/measuring_printer.h")) continue;
        if (i.folder == QLatin1String("platform") || i.folder == QLatin1String("paper")) continue;
        EXPECT_TRUE(engine.contains(i.file)) << i.file.toStdString() << " measures pages itself";
    }
    const QDir src(testpaths::SourceDir() + QStringLiteral("/src"));
    QDirIterator it(src.path(), {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = src.relativeFilePath(path);
        if (rel.startsWith(QLatin1String("paper/")) || engine.contains(rel)) continue;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << rel.toStdString();
        EXPECT_FALSE(QString::fromUtf8(f.readAll()).contains(QLatin1String("PageNumbering ")))
            << rel.toStdString() << " numbers its pages itself";
    }
}

TEST(IncludeGraph, TheCircleFinderFindsACircle)
{
    const std::map<QString, std::set<QString>> circle{
        {QStringLiteral("a"), {QStringLiteral("b")}},
        {QStringLiteral("b"), {QStringLiteral("c")}},
        {QStringLiteral("c"), {QStringLiteral("a")}}};
    EXPECT_EQ(FindCircle(circle).join(QLatin1String(" -> ")), QStringLiteral("a -> b -> c -> a"));
    const std::map<QString, std::set<QString>> line{
        {QStringLiteral("a"), {QStringLiteral("b")}}, {QStringLiteral("b"), {QStringLiteral("c")}}};
    EXPECT_TRUE(FindCircle(line).isEmpty());
}

}  // namespace
