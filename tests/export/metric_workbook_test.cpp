// The workbook of a metric project: the wiring rows hold metres and the
// price per metre as numbers, every other cell is the imperial workbook's,
// and a spreadsheet multiplying length by price gets the row's amount to the
// cent (LibreOffice, headless, reads the values it holds).
#include "costing/line_units.h"
#include "priced_designs.h"

#include "units/units.h"
#include "support/office_convert.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <cmath>

using namespace exporting;
using namespace exporttest;

namespace {

class MetricWorkbook : public PricedDesignTest {
protected:
    // The full design's workbook in the system, read back; its path in `path`.
    xlsxread::ReadBook Export(units::System s, const QString& stem, QString* path = nullptr)
    {
        FullDesign(w);
        units::SetProjectSystem(w, s);
        const QString file = ExportDesignFile(stem);
        if (path) *path = file;
        xlsxread::ReadBook book = xlsxread::ReadXlsx(file);
        EXPECT_TRUE(book.ok()) << book.error.toStdString();
        return book;
    }
};

bool IsWiringRow(const xlsxread::ReadSheet& sh, int r) { return sh.text(r, 2) == QLatin1String("Feet"); }

} // namespace

TEST_F(MetricWorkbook, WiringRowsInMetresEveryOtherCellAsImperial)
{
    const xlsxread::ReadBook feet = Export(units::System::Imperial, QStringLiteral("feet"));
    const xlsxread::ReadBook metres = Export(units::System::Metric, QStringLiteral("metres"));
    ASSERT_EQ(feet.sheets.size(), 6u);
    ASSERT_EQ(metres.sheets.size(), 6u);
    int wiring = 0;
    for (std::size_t s = 0; s < 6; ++s) {
        const xlsxread::ReadSheet& f = feet.sheets[s];
        const xlsxread::ReadSheet& m = metres.sheets[s];
        SCOPED_TRACE(f.name.toStdString());
        EXPECT_EQ(m.name, f.name);
        ASSERT_EQ(m.cells.size(), f.cells.size());
        for (const auto& [rc, cell] : f.cells) {
            const auto [r, c] = rc;
            SCOPED_TRACE(testing::Message() << "R" << r << "C" << c);
            ASSERT_TRUE(m.has(r, c));
            const xlsxread::ReadCell& got = m.cells.at(rc);
            EXPECT_FALSE(got.text.contains(QLatin1String("Ft")) || got.text.contains(QLatin1String("Feet")));
            if (!IsWiringRow(f, r) || c == 5) {
                EXPECT_EQ(got.text, cell.text);
                EXPECT_EQ(got.kind, cell.kind);
                EXPECT_EQ(got.value, cell.value);  // the money, to the cent
                continue;
            }
            if (c == 1) {
                ++wiring;
                ASSERT_EQ(got.kind, xlsxread::Kind::Number);
                EXPECT_DOUBLE_EQ(got.value, cell.value * 0.3048);
                EXPECT_EQ(got.numberFormat, QStringLiteral("###0.00"));
            } else if (c == 2) {
                EXPECT_EQ(got.text, QStringLiteral("Metres"));
            } else if (c == 3) {
                EXPECT_TRUE(got.text.endsWith(QLatin1String("Unit is $/m"))) << got.text.toStdString();
            } else if (c == 4 && cell.kind == xlsxread::Kind::Number) {
                ASSERT_EQ(got.kind, xlsxread::Kind::Number);
                // the price per metre as shown, with the decimals the row's
                // length as shown needs to give its amount
                EXPECT_NEAR(got.value, cell.value / 0.3048, 0.001);
                EXPECT_TRUE(QRegularExpression(QStringLiteral("^#0\\.000(0{0,3})$")).match(got.numberFormat).hasMatch())
                    << got.numberFormat.toStdString();
                // length times price per metre: the amount the row shows
                const double amount = got.value * m.cells.at({r, 1}).value;
                EXPECT_NEAR(amount, m.cells.at({r, 5}).value, 0.005);
                EXPECT_TRUE(costing::ShownLineAddsUp(m.cells.at({r, 1}).text.toDouble(), got.text.toDouble(),
                                                     m.cells.at({r, 5}).value))
                    << m.cells.at({r, 1}).text.toStdString() << " x " << got.text.toStdString();
            }
        }
    }
    EXPECT_EQ(wiring, 12);  // two wiring rows on each of the six sheets
}

TEST_F(MetricWorkbook, ASpreadsheetMultipliesLengthByPriceToTheRowsAmount)
{
    if (testsupport::OfficeProgram().isEmpty())
        GTEST_SKIP() << "soffice is not installed (Debian package libreoffice-calc-nogui)";
    QString path;
    const xlsxread::ReadBook book = Export(units::System::Metric, QStringLiteral("metres"), &path);
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    ASSERT_TRUE(QFile::copy(path, work.path() + QStringLiteral("/metres.xlsx")));

    // Every sheet to CSV twice: the values the spreadsheet holds, and the
    // texts it shows.
    for (const bool asShown : {false, true}) {
        const QString out = work.path() + (asShown ? QStringLiteral("/shown") : QStringLiteral("/values"));
        QDir().mkpath(out);
        ASSERT_EQ(testsupport::OfficeConvert({work.path() + QStringLiteral("/metres.xlsx")},
                                             testsupport::OfficeCsvFilter(9, asShown), out,
                                             work.path() + QStringLiteral("/profile")),
                  "");
    }

    int rows = 0;
    for (const xlsxread::ReadSheet& sh : book.sheets) {
        SCOPED_TRACE(sh.name.toStdString());
        auto lines = [&](const char* folder) {
            QFile f(work.path() + u'/' + QLatin1String(folder) + QStringLiteral("/metres-") + sh.name +
                    QStringLiteral(".csv"));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
            return QString::fromUtf8(f.readAll()).split(u'\n');
        };
        const QStringList values = lines("values"), shown = lines("shown");
        for (int i = 0; i < values.size(); ++i) {
            const QStringList v = values[i].split(u'\t');
            if (v.size() < 5 || v[1] != QLatin1String("\"Metres\"")) continue;
            const QStringList s = shown[i].split(u'\t');
            bool okLength = false, okAmount = false;
            const double length = v[0].toDouble(&okLength);
            ASSERT_TRUE(okLength) << values[i].toStdString();
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d$")).match(s[0]).hasMatch())
                << "metres with centimetres: " << s[0].toStdString();
            if (v[3].startsWith(u'"')) continue;  // a sheet without amounts
            const double amount = v[4].toDouble(&okAmount);
            ASSERT_TRUE(okAmount) << values[i].toStdString();
            ++rows;
            const double price = v[3].toDouble();
            // the price per metre with the decimals the length shown needs (3 at least)
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d{3,6}$")).match(s[3]).hasMatch()) << s[3].toStdString();
            EXPECT_TRUE(costing::ShownLineAddsUp(s[0].toDouble(), s[3].toDouble(), amount)) << shown[i].toStdString();
            EXPECT_EQ(std::llround(length * price * 100), std::llround(amount * 100)) << values[i].toStdString();
        }
    }
    EXPECT_EQ(rows, 6);  // the wiring rows of the three sheets with amounts
}
