#include "frame/command_line.h"

#include <QCommandLineParser>
#include <QFile>

#include "frame/batch_command.h"
#include "platform/new_files.h"

#ifndef SOUNDMASK_VERSION
#define SOUNDMASK_VERSION "0"
#endif

namespace frame {

namespace {

CommandLine invalid(const QString& why)
{
    CommandLine c;
    c.action = CommandLine::Action::Invalid;
    c.error = why + QStringLiteral(" (see --help)");
    return c;
}

CommandLine only(CommandLine::Action action)
{
    CommandLine c;
    c.action = action;
    return c;
}

// Every command's option and the options they read, each once (the first
// command's, for the line that refuses it with another command).
std::vector<BatchOption> everyOption()
{
    std::vector<BatchOption> all;
    QStringList names;
    const auto add = [&](const BatchOption& o) {
        if (names.contains(o.name())) return;
        names << o.name();
        all.push_back(o);
    };
    for (const BatchCommand& b : BatchCommands()) {
        add({QCommandLineOption(b.name, QString(), b.valueName), QStringLiteral("--") + b.name});
        for (const BatchOption& o : b.options) add(o);
    }
    return all;
}

// "give one of --a, --b and --c": the commands that are not given alone.
QString giveOneOf()
{
    QStringList names;
    for (const BatchCommand& b : BatchCommands())
        if (!b.alone) names << QStringLiteral("--") + b.name;
    const QString last = names.isEmpty() ? QString() : names.takeLast();
    return QStringLiteral("give one of ") + names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// The line refusing an option set that `chosen` (nullptr: the program
// with its windows) does not read; "" when every option set goes with it.
QString foreignOption(const QCommandLineParser& parser, const std::vector<BatchOption>& all, const BatchCommand* chosen)
{
    for (const BatchOption& o : all) {
        if (!parser.isSet(o.name())) continue;
        const bool own = chosen && (o.name() == chosen->name ||
                                    std::any_of(chosen->options.begin(), chosen->options.end(),
                                                [&](const BatchOption& mine) { return mine.name() == o.name(); }));
        if (own) continue;
        if (chosen && (chosen->alone || chosen->refusesOthers))
            return QStringLiteral("--%1 does not go with --%2").arg(o.name(), chosen->name);
        return QStringLiteral("--%1 goes with %2").arg(o.name(), o.goesWith);
    }
    return QString();
}

} // namespace

QString ProgramVersion() { return QStringLiteral(SOUNDMASK_VERSION); }

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOptions({help, version});
    const std::vector<BatchOption> all = everyOption();
    for (const BatchOption& o : all) parser.addOption(o.option);

    QStringList args = arguments;
    if (args.isEmpty()) args << QStringLiteral("soundmask");
    if (!parser.parse(args)) return invalid(parser.errorText());
    if (parser.isSet(help)) return only(CommandLine::Action::Help);
    if (parser.isSet(version)) return only(CommandLine::Action::Version);

    // The command: one given alone wins over the others, else at most one.
    const BatchCommand* chosen = nullptr;
    int given = 0;
    for (const BatchCommand& b : BatchCommands()) {
        if (!parser.isSet(b.name)) continue;
        if (b.alone) {
            chosen = &b;
            given = 1;
            break;
        }
        chosen = &b;
        ++given;
    }
    if (given > 1) return invalid(giveOneOf());
    if (chosen) {
        QStringList names{chosen->name};
        for (const BatchOption& o : chosen->options) names << o.name();
        for (const QString& name : names)
            if (parser.values(name).size() > 1) return invalid(QStringLiteral("--%1 is given more than once").arg(name));
    }
    if (const QString why = foreignOption(parser, all, chosen); !why.isEmpty()) return invalid(why);

    const QStringList files = parser.positionalArguments();
    CommandLine c;
    if (chosen) {
        c.action = CommandLine::Action::Batch;
        c.command = chosen->name;
        const QString why = chosen->parse(BatchArguments{parser, files}, c);
        return why.isEmpty() ? c : invalid(why);
    }
    // The program with its windows, and the project file it opens.
    if (files.size() > 1) return invalid(QStringLiteral("only one project file can be given"));
    if (!files.isEmpty()) {
        if (!UsableName(files.first())) return invalid(QStringLiteral("the project file name is not usable"));
        c.project = files.first();
    }
    return c;
}

CommandLine ParseCommandLine(const QList<QByteArray>& arguments)
{
    QStringList decoded;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QByteArray& a = arguments[i];
        if (i > 0 && platform::NameLosesBytes(a))
            return invalid(QStringLiteral("the name \"%1\" has a byte that is not UTF-8 text (shown as %2); the "
                                          "program cannot open or write a file of that name: rename it")
                               .arg(QString::fromUtf8(a), QString(QChar::ReplacementCharacter)));
        decoded << QFile::decodeName(a);
    }
    return ParseCommandLine(decoded);
}

bool IsBatch(const CommandLine& c)
{
    return c.action == CommandLine::Action::Batch && FindBatchCommand(c.command) != nullptr;
}

QString HelpText()
{
    QString usage = QStringLiteral("Usage: soundmask [PATH.RCK]\n");
    QString options;
    for (const BatchCommand& b : BatchCommands()) {
        usage += b.usage;
        options += b.help;
    }
    return usage +
           QStringLiteral(
               "\n"
               "Designs and costs sound-masking systems.\n"
               "\n"
               "With a project file, the program starts as usual and then opens the file,\n"
               "as File/Open does.\n"
               "\n"
               "Options:\n") +
           options +
           QStringLiteral(
               "  -h, --help                  print this help and exit\n"
               "  -v, --version               print the version and exit\n"
               "\n"
               "The output commands open no window and need no display. They exit with\n"
               "status 0 when the file was written; otherwise they print one line naming the\n"
               "file and the reason, exit with a non-zero status and leave no output file.\n"
               "An existing output file is replaced only by a complete new one.\n");
}

QString VersionText() { return QStringLiteral("soundmask ") + ProgramVersion() + QLatin1Char('\n'); }

} // namespace frame
