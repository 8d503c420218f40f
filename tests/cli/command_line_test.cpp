// The command line as the program reads it: every argument is checked before
// anything runs, and a command line that is not understood is one line.
#include <gtest/gtest.h>

#include "frame/batch_command.h"
#include "frame/batch_commands.h"
#include "frame/command_line.h"
#include "cli/qt_stream.h"
#include "support/qstring_print.h"

using frame::CommandLine;
using Action = frame::CommandLine::Action;

namespace {

// The bytes the process received: a name with a byte that is not UTF-8
// text is refused (it could be neither opened nor written by that name);
// valid UTF-8 names pass unchanged.
TEST(CommandLine, ANameThatIsNotValidTextIsRefused)
{
    // This overload takes the raw bytes. The two-byte sequence after "Caf" is valid UTF-8 and
    // comes out as the one character written in the expected strings below.
    const CommandLine ok = frame::ParseCommandLine(
        QList<QByteArray>{"soundmask", "--print-pdf", "Caf\xc3\xa9.pdf", "Caf\xc3\xa9.RCK"});
    EXPECT_EQ(ok.action, Action::Batch);
    EXPECT_EQ(ok.command, "print-pdf");
    EXPECT_EQ(ok.project, QStringLiteral("Caf\u00e9.RCK"));
    EXPECT_EQ(ok.output, QStringLiteral("Caf\u00e9.pdf"));
    // A lone high byte not followed by a continuation byte is not UTF-8. It is refused both as a
    // project name and as an output name.
    for (const QList<QByteArray>& args : {QList<QByteArray>{"soundmask", "Caf\xe9.RCK"},
                                          QList<QByteArray>{"soundmask", "--print-pdf", "Caf\xe9.pdf", "a.RCK"}}) {
        const CommandLine c = frame::ParseCommandLine(args);
        EXPECT_EQ(c.action, Action::Invalid);
        EXPECT_TRUE(c.error.contains("has a byte that is not UTF-8 text")) << c.error;
        // The message still shows the name by its readable part.
        EXPECT_TRUE(c.error.contains("Caf")) << c.error;
    }
}

TEST(CommandLine, EachFormAndItsMistakes)
{
    struct Case {
        QStringList args;  // after the program's name
        Action action;
        const char* command;  // the batch command chosen, "" none
        const char* project;
        const char* output;
        const char* error;  // a part of the message for Invalid
    };
    // Here "--" ends the options, so "-odd.RCK" is a project. "--help" wins over a project given
    // before it. "--opt=value" reads as "--opt value". The project may come before or after the
    // command. Names with a newline or an escape byte, and Qt's own "-platform", are refused.
    const Case cases[] = {
        {{}, Action::Start, "", "", "", ""},
        {{"Tower.RCK"}, Action::Start, "", "Tower.RCK", "", ""},
        {{"/jobs/a b/Tower.rck"}, Action::Start, "", "/jobs/a b/Tower.rck", "", ""},
        {{"--", "-odd.RCK"}, Action::Start, "", "-odd.RCK", "", ""},
        {{"--help"}, Action::Help, "", "", "", ""},
        {{"-h"}, Action::Help, "", "", "", ""},
        {{"Tower.RCK", "--help"}, Action::Help, "", "", "", ""},
        {{"--version"}, Action::Version, "", "", "", ""},
        {{"-v"}, Action::Version, "", "", "", ""},
        {{"--export-workbook", "out.xlsx", "Tower.RCK"}, Action::Batch, "export-workbook", "Tower.RCK", "out.xlsx", ""},
        {{"--export-workbook=out.xlsx", "Tower.RCK"}, Action::Batch, "export-workbook", "Tower.RCK", "out.xlsx", ""},
        {{"Tower.RCK", "--print-pdf", "out.pdf"}, Action::Batch, "print-pdf", "Tower.RCK", "out.pdf", ""},
        {{"--print-pdf", "out.pdf"}, Action::Invalid, "", "", "", "needs the project file"},
        {{"--print-pdf"}, Action::Invalid, "", "", "", "Missing value"},
        {{"--print-pdf", "a.pdf", "--export-workbook", "b.xlsx", "T.RCK"}, Action::Invalid, "", "", "", "give one of"},
        {{"--print-pdf", "a.pdf", "--print-pdf", "b.pdf", "T.RCK"}, Action::Invalid, "", "", "", "more than once"},
        {{"--print-pdf", "", "T.RCK"}, Action::Invalid, "", "", "", "output file name"},
        {{"--print-pdf", "a\nb.pdf", "T.RCK"}, Action::Invalid, "", "", "", "output file name"},
        {{"One.RCK", "Two.RCK"}, Action::Invalid, "", "", "", "only one project file"},
        {{""}, Action::Invalid, "", "", "", "project file name"},
        {{"Tower\x1b[2J.RCK"}, Action::Invalid, "", "", "", "project file name"},
        {{"--frobnicate"}, Action::Invalid, "", "", "", "frobnicate"},
        {{"-platform", "xcb"}, Action::Invalid, "", "", "", "platform"},
    };
    // Invalid cases check only a fragment of the message and that it is one line. Project and
    // output are compared only for the other actions.
    for (const Case& c : cases) {
        const CommandLine cl = frame::ParseCommandLine(QStringList{"soundmask"} + c.args);
        const QString label = c.args.join(QLatin1Char('|'));
        EXPECT_EQ(cl.action, c.action) << label;
        EXPECT_EQ(cl.command, QString::fromLatin1(c.command)) << label;
        if (c.action == Action::Invalid) {
            EXPECT_TRUE(cl.error.contains(QString::fromLatin1(c.error))) << label << " -> " << cl.error;
            EXPECT_FALSE(cl.error.contains(QLatin1Char('\n'))) << label;
            continue;
        }
        EXPECT_EQ(cl.project, QString::fromLatin1(c.project)) << label;
        EXPECT_EQ(cl.output, QString::fromLatin1(c.output)) << label;
    }
}

TEST(CommandLine, SpeechPrivacyAndItsTalker)
{
    struct Case {
        QStringList args;
        const char* measurements;  // "" for Invalid
        double distance;
        double loss;
        const char* error;  // a part of the message for Invalid
    };
    // When not given, the distance is 1.0 and the loss 0.0. A negative loss is accepted, but a
    // distance must be above 0. A comma decimal, "inf" and "nan" are refused, as are options of
    // the project commands.
    const Case cases[] = {
        {{"--speech-privacy", "out.csv", "meas.csv"}, "meas.csv", 1.0, 0.0, ""},
        {{"--speech-privacy", "out.csv", "meas.csv", "--units", "metric"}, "", 0, 0, "--units goes with"},
        {{"--speech-privacy", "out.csv", "meas.csv", "--paper", "a4"}, "", 0, 0, "--paper goes with"},
        {{"meas.csv", "--speech-privacy=out.csv", "--distance", "2.5", "--speech-loss", "7"}, "meas.csv", 2.5, 7.0, ""},
        {{"--speech-privacy", "out.csv", "meas.csv", "--speech-loss", "-3"}, "meas.csv", 1.0, -3.0, ""},
        {{"--speech-privacy", "out.csv"}, "", 0, 0, "needs the measurement file"},
        {{"--speech-privacy", "out.csv", "a.csv", "b.csv"}, "", 0, 0, "only one measurement file"},
        {{"--speech-privacy", "out.csv", "m.csv", "--distance", "0"}, "", 0, 0, "distance must be a number above 0"},
        {{"--speech-privacy", "out.csv", "m.csv", "--distance", "-1"}, "", 0, 0, "distance must be a number above 0"},
        {{"--speech-privacy", "out.csv", "m.csv", "--distance", "1,5"}, "", 0, 0, "\"1,5\" is not a number"},
        {{"--speech-privacy", "out.csv", "m.csv", "--distance", "inf"}, "", 0, 0, "is not a number"},
        {{"--speech-privacy", "out.csv", "m.csv", "--speech-loss", "nan"}, "", 0, 0, "is not a number of dB"},
        {{"--speech-privacy", "out.csv", "m.csv", "--distance", "1", "--distance", "2"}, "", 0, 0, "more than once"},
        {{"--speech-privacy", "", "m.csv"}, "", 0, 0, "output file name"},
        {{"--speech-privacy", "o.csv", "m.csv", "--print-pdf", "a.pdf"}, "", 0, 0, "give one of"},
        {{"--distance", "2", "T.RCK"}, "", 0, 0, "goes with --speech-privacy"},
        {{"--export-workbook", "o.xlsx", "T.RCK", "--speech-loss", "3"}, "", 0, 0, "goes with --speech-privacy"},
    };
    for (const Case& c : cases) {
        const CommandLine cl = frame::ParseCommandLine(QStringList{"soundmask"} + c.args);
        const QString label = c.args.join(QLatin1Char('|'));
        // An empty measurement file marks a case that must be refused.
        if (*c.measurements == 0) {
            EXPECT_EQ(cl.action, Action::Invalid) << label;
            EXPECT_TRUE(cl.error.contains(QString::fromLatin1(c.error))) << label << " -> " << cl.error;
            EXPECT_FALSE(cl.error.contains(QLatin1Char('\n'))) << label;
            continue;
        }
        ASSERT_EQ(cl.action, Action::Batch) << label << " -> " << cl.error;
        ASSERT_EQ(cl.command, "speech-privacy") << label;
        EXPECT_TRUE(frame::IsBatch(cl));
        EXPECT_EQ(cl.output, "out.csv") << label;
        // The command's own argument struct holds the measurement file. The project field stays
        // empty for this command.
        const frame::SpeechPrivacyArgs* p = cl.argumentsAs<frame::SpeechPrivacyArgs>();
        ASSERT_NE(p, nullptr) << label;
        EXPECT_EQ(p->measurements, QString::fromLatin1(c.measurements)) << label;
        EXPECT_TRUE(cl.project.isEmpty()) << label;
        // Values parsed from short decimal strings such as "2.5" compare exactly with the same
        // literals.
        EXPECT_EQ(p->distanceM, c.distance) << label;
        EXPECT_EQ(p->speechLossDb, c.loss) << label;
    }
}

// --paper: the batch commands' paper; a4 or letter in any case, once, and
// only with a batch command.
TEST(CommandLine, PaperOfTheBatchCommands)
{
    using platform::PaperSize;
    struct Case {
        QStringList args;
        std::optional<PaperSize> paper;
        const char* error;  // a part of the message when refused
    };
    // Without --paper there is no paper at all, not a default one. The value is read in any case,
    // and --export-workbook takes it too.
    const Case cases[] = {
        {{"--print-pdf", "o.pdf", "T.RCK"}, std::nullopt, ""},
        {{"--print-pdf", "o.pdf", "--paper", "a4", "T.RCK"}, PaperSize::A4, ""},
        {{"--print-pdf", "o.pdf", "T.RCK", "--paper=LETTER"}, PaperSize::Letter, ""},
        {{"--export-workbook", "o.xlsx", "--paper", "A4", "T.RCK"}, PaperSize::A4, ""},
        {{"--print-pdf", "o.pdf", "--paper", "a5", "T.RCK"}, std::nullopt, "--paper takes a4 or letter, not \"a5\""},
        {{"--print-pdf", "o.pdf", "--paper", "", "T.RCK"}, std::nullopt, "--paper takes a4 or letter"},
        {{"--print-pdf", "o.pdf", "--paper", "a4", "--paper", "a4", "T.RCK"}, std::nullopt, "more than once"},
        {{"--print-pdf", "o.pdf", "T.RCK", "--paper"}, std::nullopt, "Missing value"},
        {{"--paper", "a4", "T.RCK"}, std::nullopt, "--paper goes with"},
    };
    for (const Case& c : cases) {
        const CommandLine cl = frame::ParseCommandLine(QStringList{"soundmask"} + c.args);
        const QString label = c.args.join(QLatin1Char('|'));
        // A non-empty error fragment marks a refused case.
        if (*c.error) {
            EXPECT_EQ(cl.action, Action::Invalid) << label;
            EXPECT_TRUE(cl.error.contains(QString::fromLatin1(c.error))) << label << " -> " << cl.error;
            EXPECT_FALSE(cl.error.contains(QLatin1Char('\n'))) << label;
            continue;
        }
        EXPECT_NE(cl.action, Action::Invalid) << label << " -> " << cl.error;
        // The paper is looked for in OutputFormArgs, then in ProposalArgs. A ProposalArgs pointer
        // converts to an OutputFormArgs one, so both hold the same paper field.
        const frame::OutputFormArgs* form = cl.argumentsAs<frame::OutputFormArgs>();
        if (!form) form = cl.argumentsAs<frame::ProposalArgs>();
        ASSERT_NE(form, nullptr) << label;
        EXPECT_EQ(form->paper, c.paper) << label;
        EXPECT_EQ(cl.project, "T.RCK") << label;
    }
}

TEST(CommandLine, TheProposalWithoutItsAppendix)
{
    struct Case {
        QStringList args;
        bool without;
        const char* error;  // a part of the message when refused
    };
    // --no-appendix is accepted anywhere on a --print-pdf line. It is refused with any other
    // command, and --setup-server refuses it with its own wording.
    const Case cases[] = {
        {{"--print-pdf", "o.pdf", "T.RCK"}, false, ""},
        {{"--print-pdf", "o.pdf", "--no-appendix", "T.RCK"}, true, ""},
        {{"--print-pdf", "o.pdf", "T.RCK", "--no-appendix", "--paper", "a4"}, true, ""},
        {{"--export-workbook", "o.xlsx", "--no-appendix", "T.RCK"}, false, "--no-appendix goes with --print-pdf"},
        {{"--no-appendix", "T.RCK"}, false, "--no-appendix goes with --print-pdf"},
        {{"--setup-server", "postgresql://u@h/d", "--no-appendix"}, false, "does not go with --setup-server"},
    };
    for (const Case& c : cases) {
        const CommandLine cl = frame::ParseCommandLine(QStringList{"soundmask"} + c.args);
        const QString label = c.args.join(QLatin1Char('|'));
        if (*c.error) {
            EXPECT_EQ(cl.action, Action::Invalid) << label;
            EXPECT_TRUE(cl.error.contains(QString::fromLatin1(c.error))) << label << " -> " << cl.error;
            continue;
        }
        EXPECT_EQ(cl.action, Action::Batch) << label << " -> " << cl.error;
        EXPECT_EQ(cl.command, "print-pdf") << label;
        const frame::ProposalArgs* p = cl.argumentsAs<frame::ProposalArgs>();
        ASSERT_NE(p, nullptr) << label;
        EXPECT_EQ(p->withoutAppendix, c.without) << label;
    }
    EXPECT_TRUE(frame::HelpText().contains("--no-appendix"));
}

TEST(CommandLine, HelpNamesEveryCommandAndVersionIsOneLine)
{
    const QString help = frame::HelpText();
    // The list includes options of several commands, so the help must name all of them, not only
    // the batch commands' names.
    for (const char* word : {"Usage: soundmask", "--export-workbook", "--print-pdf", "--paper a4|letter", "--speech-privacy", "--distance", "--speech-loss",
                             "--list-rooms OUT.csv FILE", "--layers A,B", "--help", "--version"})
        EXPECT_TRUE(help.contains(QString::fromLatin1(word))) << word;
    EXPECT_TRUE(help.endsWith('\n'));
    EXPECT_EQ(frame::VersionText(), "soundmask " + frame::ProgramVersion() + "\n");
    EXPECT_FALSE(frame::ProgramVersion().isEmpty());
    // A version of "0" counts as a failure, as does an empty one.
    EXPECT_NE(frame::ProgramVersion(), "0") << "the build gives the version";
}

// Each registered command is told in the help text, with every option it
// reads, in the order of the list; and each is what its option chooses,
// with an option of another command refused in one line.
TEST(CommandLine, EveryRegisteredCommandIsHelpedAndChosenByItsOption)
{
    const QString help = frame::HelpText();
    ASSERT_FALSE(frame::BatchCommands().empty());
    // Each search starts where the last match was, so the usage lines and help entries must appear
    // in the order of BatchCommands(). Help entries are looked for only from the "Options:"
    // heading on.
    qsizetype usageAt = 0, helpAt = help.indexOf("Options:\n");
    for (const frame::BatchCommand& b : frame::BatchCommands()) {
        const std::string name = b.name.toStdString();
        const QString option = "--" + b.name;
        // A command's usage must contain its option, and its help entry must begin with two spaces
        // and that option.
        EXPECT_TRUE(b.usage.contains(option) && b.help.startsWith("  " + option)) << name;
        usageAt = help.indexOf(b.usage, usageAt);
        helpAt = help.indexOf(b.help, helpAt);
        EXPECT_GE(usageAt, 0) << name;
        EXPECT_GE(helpAt, 0) << name;
        for (const frame::BatchOption& o : b.options)
            EXPECT_TRUE(help.contains("--" + o.name())) << name << " " << o.name().toStdString();
        // A CommandLine built by hand with only the action and command set, so IsBatch is judged
        // on those two alone.
        CommandLine ofCommand;
        ofCommand.action = Action::Batch;
        ofCommand.command = b.name;
        EXPECT_TRUE(frame::IsBatch(ofCommand)) << name;
        // The lookup must return the very entry in the list, compared by address, not a copy.
        EXPECT_EQ(frame::FindBatchCommand(b.name), &b) << name;
        // Only an output and a project are given. A command that needs more may be refused, but
        // never as an unknown option.
        const CommandLine chosen = frame::ParseCommandLine(QStringList{"soundmask", option, "o.out", "T.RCK"});
        EXPECT_TRUE((chosen.action == Action::Batch && chosen.command == b.name) || chosen.action == Action::Invalid)
            << name;
        if (chosen.action == Action::Invalid) EXPECT_FALSE(chosen.error.contains("Unknown option")) << name;
        // the options of every other command, one at a time
        for (const frame::BatchCommand& other : frame::BatchCommands())
            for (const frame::BatchOption& o : other.options) {
                // An option the command shares by name is skipped. Every other command's option,
                // given a value of "1" when it takes one, must be refused in a message that starts
                // with that option.
                if (std::any_of(b.options.begin(), b.options.end(),
                                [&](const frame::BatchOption& mine) { return mine.name() == o.name(); }))
                    continue;
                QStringList args{"soundmask", option, "o.out", "T.RCK", "--" + o.name()};
                if (!o.option.valueName().isEmpty()) args << "1";
                const CommandLine refused = frame::ParseCommandLine(args);
                EXPECT_EQ(refused.action, Action::Invalid) << name << " " << o.name().toStdString();
                EXPECT_TRUE(refused.error.startsWith("--" + o.name() + " ")) << name << " -> " << refused.error;
            }
    }
}

} // namespace
