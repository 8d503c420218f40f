// The file a document printed to PDF goes to, from the name chosen in the
// save box (the proposal and the commissioning report share it).
#include <gtest/gtest.h>

#include "commissioning/commissioning_report.h"
#include "documents/proposal_texts_page.h"
#include "platform/pdf_target.h"
#include "support/qstring_print.h"

namespace {

TEST(PdfTarget, TheNameChosenInTheFolderOffered)
{
    const struct {
        const char *chosen, *folder, *target;
    } cases[] = {
        {"x", "/tmp/f", "/tmp/f/x.pdf"},
        {"  Round one  ", "/tmp/f", "/tmp/f/Round one.pdf"},
        {"/home/a/b.pdf", "/tmp/f", "/home/a/b.pdf"},
        {"/home/a/b", "/tmp/f", "/home/a/b.pdf"},
        {"report.PDF", "/tmp/f", "/tmp/f/report.PDF"},
        {"notes.txt", "/tmp/f", "/tmp/f/notes.txt"},
        {"sub/../y", "/tmp/f/", "/tmp/f/y.pdf"},
        {"", "/tmp/f", ""},
        {"   ", "/tmp/f", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::PdfTargetPath(c.chosen, c.folder), QString::fromUtf8(c.target)) << c.chosen;
        // the two documents name their files alike
        EXPECT_EQ(commissioning::ReportPdfTarget(c.chosen, c.folder), QString::fromUtf8(c.target));
        EXPECT_EQ(documents::ProposalPdfTarget(c.chosen, c.folder), QString::fromUtf8(c.target));
    }
}

} // namespace
