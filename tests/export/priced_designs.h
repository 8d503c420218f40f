#pragma once
// The priced designs the export tests write to real files: a full design
// and one with nothing priced, exported with the real workbook into a
// temporary folder.
#include "export_fixture.h"
#include "full_design.h"

#include "costing/pricing.h"
#include "export/sheet_rows.h"

namespace exporttest {

// The synthetic catalogue, a design, its cost table and a folder for the
// files.
class PricedDesignTest : public ::testing::Test {
protected:
    void SetUp() override { costing_test::FillSynthCatalogue(cat); }

    // Prices the design and exports its lists into the folder, under
    // `baseName`; the path of the file ("" after a failure).
    QString ExportDesignFile(const QString& baseName = QStringLiteral("Lists"))
    {
        const costing::PricingResult r = costing::ComputeCostsAndPrices(t, w, cat, store::PriceDirect);
        EXPECT_TRUE(r.ok);
        exporting::ExportSettings s;
        s.folder = dir.path();
        s.baseName = baseName;
        s.when = SomeTime();
        s.open = opener.fn();
        const exporting::ExportResult result =
            exporting::ExportLists(exporting::RowsFromCostTable(t, w, cat, QStringLiteral("$")), s);
        EXPECT_FALSE(result.failed);
        EXPECT_TRUE(result.messages.empty());
        return result.path;
    }

    // The same, read back.
    xlsxread::ReadBook ExportDesign()
    {
        const qsizetype opened = opener.calls.size();
        xlsxread::ReadBook book = xlsxread::ReadXlsx(ExportDesignFile());
        EXPECT_EQ(opener.calls.size(), opened + 1);
        EXPECT_TRUE(book.ok()) << book.error.toStdString();
        return book;
    }

    store::ProductCatalogue cat;
    store::ProjectRecord w;
    costing::CostTable t;
    QTemporaryDir dir;
    Opener opener;
};

} // namespace exporttest
