// The print-job runner: the job is ended exactly once, whatever fails, and
// one failure gives one message.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/print_job.h"
#include "platform/recording_printer.h"

// A namespace of the file's own: its folder is compiled as one unit, where its helpers and
// using-directives would meet the other files'.
namespace print_job_test {

namespace {

using platform::Message;
using platform::RecordingPrinter;

Message Failure(const QString& d) { return Message{d + " error occurred.", "Printer Error"}; }

TEST(PrintJob, ADrawnPageIsEndedOnceAndNothingIsReported)
{
    RecordingPrinter prn;
    const auto msgs = platform::RunPrintJob(prn, [](platform::Printer& p) { p.PrintAt(100, 100, "A"); }, Failure);
    EXPECT_TRUE(msgs.empty());
    EXPECT_EQ(prn.EndDocCount(), 1);
    EXPECT_EQ(prn.Pages().size(), 1u);
}

TEST(PrintJob, AFailureWhileDrawingEndsTheJobAndIsReportedOnce)
{
    RecordingPrinter prn;
    const auto msgs = platform::RunPrintJob(
        prn,
        [](platform::Printer& p) {
            p.PrintAt(100, 100, "A");
            throw std::domain_error("Division by zero");
        },
        Failure);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text, "Division by zero error occurred.");
    EXPECT_EQ(msgs[0].title, "Printer Error");
    // what was drawn before the failure still goes to the printer
    EXPECT_EQ(prn.EndDocCount(), 1);
    EXPECT_EQ(prn.Pages().size(), 1u);
}

TEST(PrintJob, AFailedEndOfDocumentIsReportedOnceAndNotRetried)
{
    RecordingPrinter prn;
    prn.FailAtEndDoc("Printer offline");  // fails once: a second try would succeed
    const auto msgs = platform::RunPrintJob(prn, [](platform::Printer& p) { p.PrintAt(100, 100, "A"); }, Failure);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text, "Printer offline error occurred.");
    EXPECT_EQ(prn.EndDocCount(), 0);
}

TEST(PrintJob, BothFailingGivesOneMessage)
{
    RecordingPrinter prn;
    prn.FailAtEndDoc("Printer offline", -1);
    const auto msgs = platform::RunPrintJob(
        prn, [](platform::Printer&) { throw std::runtime_error("Out of paper"); }, Failure);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].text, "Out of paper error occurred.");
}

} // namespace

}  // namespace print_job_test
