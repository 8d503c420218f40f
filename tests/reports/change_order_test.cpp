// The change order of a revision against the sold version: its lines, tax
// and net to the cent, titled by the sign of the net ("Credit Memo" with a
// negative net for a deduction), printed through the document engine
// (recording-printer golden and a PDF read back by pdftotext).
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <functional>
#include <optional>

#include "costing/money.h"
#include "documents/change_order.h"
#include "documents/versions_rules.h"
#include "frame/capabilities.h"
#include "platform/recording_printer.h"
#include "platform/ui/printer_list.h"
#include "platform/ui/qt_printer.h"
#include "store/project_versions.h"
#include "store/store.h"
#include "support/golden.h"
#include "support/pdf_check.h"
#include "support/qstring_print.h"
#include "support/sample_projects.h"
#include "support/test_designs.h"

namespace {

const QDate Sold(2026, 11, 2), Revised(2026, 12, 15);

class ChangeOrders : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame::RegisterCapabilities();
        ASSERT_TRUE(testsupport::LoadSample(testsupport::Sample::LargeDesign));
        store::ProjectRecord& p = store::Prj();
        store::StartVersions(p, Sold, QStringLiteral("Bid"));
        ASSERT_TRUE(store::MarkCurrentSold(p).ok());
        ASSERT_TRUE(store::NewRevision(p, Revised, QStringLiteral("Tenant changes")).ok());
    }
};

int64_t Sum(const std::vector<documents::ChangeOrderLine>& lines)
{
    int64_t s = 0;
    for (const auto& l : lines) s += l.cents;
    return s;
}

TEST_F(ChangeOrders, ADeductionIsACreditMemoWithANegativeNet)
{
    store::ProjectRecord& p = store::Prj();
    ASSERT_TRUE(p.DoorAdded);
    p.DoorAdded = false;
    const auto co = documents::ChangeOrderOf(p, "A");
    ASSERT_TRUE(co.ok()) << co.Why().toStdString();
    EXPECT_TRUE(co->added.empty());
    ASSERT_EQ(co->removed.size(), 1u);
    EXPECT_EQ(co->removed[0].fromQty, 1);
    EXPECT_EQ(co->removed[0].toQty, 0);
    EXPECT_TRUE(co->labour.empty());
    EXPECT_LT(co->netCents, 0);
    EXPECT_TRUE(co->credit());
    EXPECT_EQ(co->title(), "Credit Memo 1");
    EXPECT_EQ(co->subtotalCents, Sum(co->removed));
    EXPECT_EQ(co->netCents, co->subtotalCents) << "no tax";
    EXPECT_EQ(documents::MoneyOfCents(-123456), "-$1,234.56");
}

TEST_F(ChangeOrders, AnAdditionWithTaxIsAChangeOrderAndAddsUpToTheCent)
{
    store::ProjectRecord& p = store::Prj();
    p.OtherPrice[9] = p.OtherPrice[9] + 250.0f;
    p.DoorAdded = false;
    p.SpkrModelTotals[1] = int16_t(p.SpkrModelTotals[1] + 4);
    p.TotalSpkrs = int16_t(p.TotalSpkrs + 4);
    p.InstPriceSpkrMethod = 12.5f;  // the sample installs at no price
    costing::SetProjectTax(p, costing::Tax{QStringLiteral("VAT"), 20});
    // the sold version had the tax too
    store::ProjectVersions vs = store::VersionsOf(p);
    ASSERT_TRUE(store::TakeUpVersion(p, "Base").ok());
    costing::SetProjectTax(p, costing::Tax{QStringLiteral("VAT"), 20});
    ASSERT_TRUE(store::TakeUpVersion(p, "A").ok());

    const auto co = documents::ChangeOrderOf(p, "A");
    ASSERT_TRUE(co.ok()) << co.Why().toStdString();
    EXPECT_FALSE(co->credit());
    EXPECT_EQ(co->title(), "Change Order 1");
    EXPECT_FALSE(co->added.empty());
    EXPECT_FALSE(co->removed.empty());
    EXPECT_FALSE(co->labour.empty()) << "four more speakers to install";
    EXPECT_EQ(co->subtotalCents, Sum(co->added) + Sum(co->removed) + Sum(co->labour));
    // the tax is each version's tax on its own total
    const auto a = store::VersionRecord(p, "Base");
    const auto b = store::VersionRecord(p, "A");
    const documents::VersionFacts fa = documents::FactsOf(*a, false), fb = documents::FactsOf(*b, false);
    EXPECT_EQ(co->subtotalCents, fb.totalCents - fa.totalCents);
    const auto tax = [](int64_t cents) { return std::llround(costing::TaxAmount(double(cents) / 100.0, 20) * 100.0); };
    EXPECT_EQ(co->taxCents, tax(fb.totalCents) - tax(fa.totalCents));
    EXPECT_EQ(co->netCents, co->subtotalCents + co->taxCents);
    EXPECT_EQ(co->netCents, (fb.totalCents + tax(fb.totalCents)) - (fa.totalCents + tax(fa.totalCents)));
    EXPECT_FALSE(co->taxLabel.isEmpty());
}

// Each version's own tax: the current revision A takes `a`, the sold Base `base`.
void TaxOfVersions(const std::optional<costing::Tax>& base, const std::optional<costing::Tax>& a)
{
    store::ProjectRecord& p = store::Prj();
    ASSERT_TRUE(store::TakeUpVersion(p, "Base").ok());
    costing::SetProjectTax(p, base);
    ASSERT_TRUE(store::TakeUpVersion(p, "A").ok());
    costing::SetProjectTax(p, a);
}

// The tax lines say what their amount is of: the tax on the change under
// one tax, each version's tax and the change of it when the tax changed;
// they always add up to the change of the tax, and the difference lists the
// tax's change as well.
TEST_F(ChangeOrders, TheTaxLinesSayWhatTheirAmountIsOf)
{
    using costing::Tax;
    const Tax vat{QStringLiteral("VAT"), 8.25}, vat20{QStringLiteral("VAT"), 20};
    const struct {
        std::optional<Tax> base, a;
        QStringList labels;  // %1 the sold total, %2 the revision's
        const char* csv;     // the difference's tax line, less its amount; "" none
    } cases[] = {
        {std::nullopt, vat,
         {"Tax of version Base, sold: none", "Tax of revision A: VAT 8.25 % of %2", "Change of tax"},
         "tax changed,,tax,none,VAT 8.25 %,"},
        {vat20, vat20, {"VAT 20 % on the change"}, "tax changed,,tax,VAT 20 %,VAT 20 %,"},
        {vat20, vat,
         {"Tax of version Base, sold: VAT 20 % of %1", "Tax of revision A: VAT 8.25 % of %2", "Change of tax"},
         "tax changed,,tax,VAT 20 %,VAT 8.25 %,"},
        {vat, std::nullopt,
         {"Tax of version Base, sold: VAT 8.25 % of %1", "Tax of revision A: none", "Change of tax"},
         "tax changed,,tax,VAT 8.25 %,none,"},
        {std::nullopt, std::nullopt, {}, ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.labels.join(" / ").toStdString());
        store::ProjectRecord& p = store::Prj();
        TaxOfVersions(k.base, k.a);
        p.OtherPrice[9] = p.OtherPrice[9] + 111.53f;  // a service line raised a little
        const auto co = documents::ChangeOrderOf(p, "A");
        ASSERT_TRUE(co.ok()) << co.Why().toStdString();
        const auto a = store::VersionRecord(p, "Base");
        const auto b = store::VersionRecord(p, "A");
        const documents::VersionFacts fa = documents::FactsOf(*a, false), fb = documents::FactsOf(*b, false);
        const auto taxOf = [](const documents::VersionFacts& f) {
            return f.tax ? std::llround(costing::TaxAmount(double(f.totalCents) / 100.0, f.tax->rate) * 100.0) : 0;
        };
        EXPECT_EQ(co->taxCents, taxOf(fb) - taxOf(fa));
        EXPECT_EQ(co->netCents, co->subtotalCents + co->taxCents);
        QStringList labels;
        for (const auto& r : co->taxRows) labels << r.label;
        QStringList expected;
        for (const QString& l : k.labels)
            expected << QString(l).replace("%1", documents::MoneyOfCents(fa.totalCents))
                            .replace("%2", documents::MoneyOfCents(fb.totalCents));
        EXPECT_EQ(labels, expected);
        if (co->taxRows.size() == 1) {
            EXPECT_EQ(co->taxRows[0].cents, co->taxCents);
            // the tax on the change reads as the rate of the subtotal, to the cent
            EXPECT_LE(std::llabs(co->taxRows[0].cents - std::llround(double(co->subtotalCents) * k.a->rate / 100.0)), 1);
        } else if (co->taxRows.size() == 3) {
            EXPECT_EQ(co->taxRows[0].cents, taxOf(fa));
            EXPECT_EQ(co->taxRows[1].cents, taxOf(fb));
            EXPECT_EQ(co->taxRows[2].cents, co->taxCents);
        }
        // printed: each tax line whole with its amount
        platform::RecordingPrinter rec;
        EXPECT_TRUE(documents::PrintChangeOrder(rec, *co, p, "Harbor.RCK", Revised).empty());
        const QString t = rec.Transcript();
        for (const auto& r : co->taxRows) {
            EXPECT_TRUE(t.contains("\"" + r.label + "\"")) << r.label.toStdString();
            EXPECT_TRUE(t.contains("\"" + documents::MoneyOfCents(r.cents) + "\""));
        }
        if (&k == &cases[0]) {
            testsupport::ExpectGoldenText(t, "golden/versions/change_order_tax.txt");
            // and as a PDF, read back: the tax lines whole beside their amounts
            QTemporaryDir dir;
            platform::SetPdfFolder(dir.path());
            {
                auto pdf = platform::QtPrinter::Pdf();
                EXPECT_TRUE(documents::PrintChangeOrder(*pdf, *co, p, "Harbor.RCK", Revised).empty());
            }
            const QString file = platform::LastPdfFile();
            platform::SetPdfFolder(QString());
            const QString text = testsupport::PopplerOutput("pdftotext", file);
            if (!text.isNull())
                for (const auto& r : co->taxRows) {
                    EXPECT_TRUE(text.contains(r.label)) << r.label.toStdString() << "\n" << text.toStdString();
                    EXPECT_TRUE(text.contains(documents::MoneyOfCents(r.cents))) << text.toStdString();
                }
        }
        // the difference lists the tax's change after the lines
        const auto d = documents::CompareVersions(p, "Base", "A", false);
        ASSERT_TRUE(d.ok());
        const QByteArray csv = documents::DifferenceCsv(*d);
        if (*k.csv) {
            const QByteArray line = QByteArray(k.csv) + costing::CentsText(co->taxCents).toLatin1() + "\n";
            EXPECT_TRUE(csv.endsWith(line)) << csv.data();
            int64_t sum = 0;
            for (const documents::Change& c : *d) sum += c.cents;
            EXPECT_EQ(sum, co->netCents) << "the lines and the tax make the change of the grand total";
        } else {
            EXPECT_FALSE(csv.contains("tax changed")) << csv.data();
        }
        p.OtherPrice[9] = p.OtherPrice[9] - 111.53f;
    }
}

// A product swapped for another: the change order adds the one that came and
// removes the one that left, each at its own price.
TEST_F(ChangeOrders, ASwappedCabinetIsAddedAndRemovedAtItsOwnPrice)
{
    store::ProjectRecord& p = store::Prj();
    ASSERT_TRUE(store::TakeUpVersion(p, "Base").ok());
    testsupport::PutRackAndDoor(p, 14, {610.00f, 335.50f, 457.50f, 518.50f}, {170.00f, 93.50f, 127.50f, 144.50f});
    ASSERT_TRUE(store::TakeUpVersion(p, "A").ok());
    testsupport::PutRackAndDoor(p, 14, {610.00f, 335.50f, 457.50f, 518.50f}, {170.00f, 93.50f, 127.50f, 144.50f});
    p.RackModel = QStringLiteral("WRC-18");
    p.RackName = QStringLiteral("Wall rack cabinet, 18 rack units, 19 in., steel");
    for (int k = 1; k <= 4; ++k) p.RackPrice[k] = std::array<float, 4>{705.00f, 387.75f, 528.75f, 599.25f}[std::size_t(k - 1)];
    const auto co = documents::ChangeOrderOf(p, "A");
    ASSERT_TRUE(co.ok()) << co.Why().toStdString();
    const auto a = store::VersionRecord(p, "Base");
    const auto b = store::VersionRecord(p, "A");
    const documents::VersionFacts fa = documents::FactsOf(*a, false), fb = documents::FactsOf(*b, false);
    const auto cents = [](const documents::VersionFacts& f, const char* model) -> int64_t {
        for (const auto& l : f.lines)
            if (l.item.startsWith(QLatin1String(model))) return l.cents;
        return 0;
    };
    ASSERT_GT(cents(fa, "WRC-14"), 0);
    ASSERT_EQ(co->added.size(), 1u);
    EXPECT_TRUE(co->added[0].item.startsWith("WRC-18 ")) << co->added[0].item.toStdString();
    EXPECT_EQ(co->added[0].cents, cents(fb, "WRC-18"));
    EXPECT_EQ(co->added[0].toQty, 1);
    ASSERT_EQ(co->removed.size(), 1u);
    EXPECT_TRUE(co->removed[0].item.startsWith("WRC-14 ")) << co->removed[0].item.toStdString();
    EXPECT_EQ(co->removed[0].cents, -cents(fa, "WRC-14"));
    EXPECT_EQ(co->removed[0].fromQty, 1);
    EXPECT_EQ(co->subtotalCents, fb.totalCents - fa.totalCents);
}

TEST_F(ChangeOrders, ARevisionWithoutASoldVersionBeforeItHasNone)
{
    store::ProjectRecord p = store::Prj();
    store::SetVersions(p, {});
    store::StartVersions(p, Sold, QString());
    ASSERT_TRUE(store::NewRevision(p, Revised, QString()).ok());
    const auto co = documents::ChangeOrderOf(p, "A");
    ASSERT_FALSE(co.ok());
    EXPECT_EQ(co.Why(), "No version before A was sold: a change order needs the sold version.");
    EXPECT_EQ(documents::ChangeOrderOf(p, "Q").Why(), "The project has no version \"Q\" (its versions: Base, A).");
    // the number counts the revisions after the sale
    ASSERT_TRUE(store::MarkCurrentSold(store::Prj()).ok());  // A of the fixture's project
    ASSERT_TRUE(store::NewRevision(store::Prj(), Revised, QString()).ok());
    const auto second = documents::ChangeOrderOf(store::Prj(), "B");
    ASSERT_TRUE(second.ok()) << second.Why().toStdString();
    EXPECT_EQ(second->number, 1) << "B after the sold A";
    EXPECT_EQ(second->soldLabel, "A");
}

// The difference printed as the Versions window shows it: its headings and
// every cell of every change, after the title and the project.
TEST_F(ChangeOrders, TheDifferencePrintsTheWindowsTable)
{
    store::ProjectRecord& p = store::Prj();
    p.DoorAdded = false;
    p.OtherPrice[9] = p.OtherPrice[9] + 99.99f;
    const auto d = documents::CompareVersions(p, "Base", "A", false);
    ASSERT_TRUE(d.ok()) << d.Why().toStdString();
    ASSERT_GE(d->size(), 2u);
    platform::RecordingPrinter rec;
    EXPECT_TRUE(documents::PrintDifference(rec, *d, "Base", "A", p, "Harbor.RCK", Revised).empty());
    const QString t = rec.Transcript();
    EXPECT_TRUE(t.contains("\"Difference of Versions Base and A\"")) << t.toStdString();
    EXPECT_TRUE(t.contains("Page 1 of 1"));
    for (const QString& h : documents::ChangeHeadings()) EXPECT_TRUE(t.contains("\"" + h + "\"")) << h.toStdString();
    // a cell too long for its column is wrapped there: its lines, read in order, give it whole
    QStringList printed;
    for (const platform::PrintOp& op : rec.Pages()[0])
        if (op.kind == platform::PrintOp::Text) printed << op.text;
    const QString all = printed.join(' ');
    for (const documents::Change& c : *d)
        for (const QString& cell : documents::ChangeCells(c, units::Formatter::Of(p)))
            if (!cell.isEmpty()) EXPECT_TRUE(all.contains(cell)) << cell.toStdString();

    // no change: said so
    platform::RecordingPrinter none;
    EXPECT_TRUE(documents::PrintDifference(none, {}, "A", "A", p, "Harbor.RCK", Revised).empty());
    EXPECT_TRUE(none.Transcript().contains("\"No difference.\""));
}

TEST_F(ChangeOrders, PrintedAsOneDocumentAndAsAPdf)
{
    store::ProjectRecord& p = store::Prj();
    p.DoorAdded = false;
    p.OtherPrice[9] = p.OtherPrice[9] + 99.99f;
    const auto co = documents::ChangeOrderOf(p, "A");
    ASSERT_TRUE(co.ok()) << co.Why().toStdString();
    ASSERT_TRUE(co->credit()) << "the door is worth more than the service";
    platform::RecordingPrinter rec;
    EXPECT_TRUE(documents::PrintChangeOrder(rec, *co, p, "Harbor.RCK", Revised).empty());
    testsupport::ExpectGoldenText(rec.Transcript(), "golden/versions/credit_memo.txt");

    QTemporaryDir dir;
    platform::SetPdfFolder(dir.path());
    {
        auto pdf = platform::QtPrinter::Pdf();
        EXPECT_TRUE(documents::PrintChangeOrder(*pdf, *co, p, "Harbor.RCK", Revised).empty());
    }
    const QString file = platform::LastPdfFile();
    platform::SetPdfFolder(QString());
    ASSERT_TRUE(testsupport::HasPdfHeader(file)) << file.toStdString();
    const QString info = testsupport::PopplerOutput("pdfinfo", file);
    if (info.isNull()) GTEST_SKIP() << "poppler-utils not installed";
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Credit Memo 1\\n"))) << info.toStdString();
    const QString text = testsupport::PopplerOutput("pdftotext", file);
    for (const QString& s : {QStringLiteral("Credit Memo 1"), QStringLiteral("Added"), QStringLiteral("Removed"),
                             QStringLiteral("Net credit"), documents::MoneyOfCents(co->netCents),
                             QStringLiteral("Revision A of 15 December 2026 against version Base, sold, of 2 November 2026"),
                             QStringLiteral("Page 1 of 1"), QStringLiteral("Rev A")})
        EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
}

// The boxes of the texts of one printed line (the recording printer's
// metrics: characters x size x 10 twips wide) that reach into the next
// text's box on that line.
QStringList Overprints(const std::vector<platform::PrintOp>& ops)
{
    QStringList out;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const platform::PrintOp& a = ops[i];
        if (a.kind != platform::PrintOp::Text || a.text.isEmpty()) continue;
        const double aRight = a.x1 + a.text.size() * a.fontSize * 10;
        for (std::size_t j = 0; j < ops.size(); ++j) {
            const platform::PrintOp& b = ops[j];
            if (j == i || b.kind != platform::PrintOp::Text || b.text.isEmpty() || b.y1 != a.y1) continue;
            if (b.x1 > a.x1 && b.x1 < aRight)
                out << QStringLiteral("\"%1\" runs over \"%2\"").arg(a.text, b.text);
        }
    }
    return out;
}

// A long item's name in the change order and in the printed difference:
// wrapped within its column, read whole, over no other column's text.
TEST_F(ChangeOrders, ALongItemNameWrapsWithinItsColumn)
{
    const QString longName = QStringLiteral(
        "WRC-18 Wall-mount rack cabinet, 18 units, vented steel with locking smoked acrylic front door and rear access");
    documents::ChangeOrder co;
    co.revisionLabel = QStringLiteral("A");
    co.soldLabel = QStringLiteral("Base");
    co.added.push_back({longName, documents::LineGroup::Equipment, 1, 2, 50407});
    co.removed.push_back({QStringLiteral("WRC-14"), documents::LineGroup::Equipment, 1, 0, -6792});
    co.subtotalCents = co.netCents = 50407 - 6792;
    documents::Change swap;
    swap.kind = documents::ChangeKind::LineChanged;
    swap.zone = -1;
    swap.item = longName;
    swap.fromQty = 1;
    swap.toQty = 2;
    swap.cents = 50407;
    const std::vector<documents::Change> changes{swap};
    struct Case {
        const char* name;
        std::function<std::vector<platform::Message>(platform::Printer&)> print;
    };
    const store::ProjectRecord& p = store::Prj();
    const Case cases[] = {
        {"change order", [&](platform::Printer& prn) { return documents::PrintChangeOrder(prn, co, p, "Harbor.RCK", Revised); }},
        {"difference",
         [&](platform::Printer& prn) { return documents::PrintDifference(prn, changes, "Base", "A", p, "Harbor.RCK", Revised); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RecordingPrinter rec;
        EXPECT_TRUE(c.print(rec).empty());
        ASSERT_EQ(rec.Pages().size(), 1u);
        const QStringList over = Overprints(rec.Pages()[0]);
        EXPECT_TRUE(over.isEmpty()) << over.join("\n").toStdString();
        QStringList printed;
        int nameLines = 0;
        for (const platform::PrintOp& op : rec.Pages()[0])
            if (op.kind == platform::PrintOp::Text) {
                printed << op.text;
                nameLines += longName.contains(op.text) && op.text.size() > 3;
            }
        EXPECT_TRUE(printed.join(' ').contains(longName)) << printed.join(" | ").toStdString();
        EXPECT_GE(nameLines, 2) << "wrapped, not set on one line";
    }
}

} // namespace
