// The shared database's address as the command line and Default Data read
// it: every part checked, no password accepted, names safe as identifiers.
#include <gtest/gtest.h>

#include "frame/batch_commands.h"
#include "frame/command_line.h"
#include "server/server_address.h"
#include "server/shared_database_choice.h"
#include "store/program_settings.h"
#include "support/qstring_print.h"
#include "server/qt_stream.h"

namespace {

TEST(ServerAddress, ReadsTheUrlAndRefusesWhatCannotBeUsed)
{
    struct Case {
        const char* url;
        const char* user;  // "" when refused
        const char* host;
        int port;
        const char* database;
        const char* why;  // a part of the refusal
    };
    const Case cases[] = {
        {"postgresql://alice@db.office.lan:5433/soundmask", "alice", "db.office.lan", 5433, "soundmask", ""},
        {"postgres://alice@10.0.0.5/soundmask", "alice", "10.0.0.5", 5432, "soundmask", ""},
        {"  postgresql://est_1@localhost/jobs_2026  ", "est_1", "localhost", 5432, "jobs_2026", ""},
        {"mysql://alice@h/db", "", "", 0, "", "must start with postgresql://"},
        {"postgresql://alice:secret@h/db", "", "", 0, "", "carries a password"},
        {"postgresql://alice:@h/db", "", "", 0, "", "carries a password"},
        {"postgresql://h/db", "", "", 0, "", "names no user"},
        {"postgresql://h:5433/db", "", "", 0, "", "names no user"},
        {"postgresql://alice:p@ss@h/db", "", "", 0, "", ""},
        {"postgresql://alice@h/", "", "", 0, "", "names no database"},
        {"postgresql://alice@h/db?sslmode=disable", "", "", 0, "", "must not carry options"},
        {"postgresql://Alice@h/db", "", "", 0, "", "user name"},
        {"postgresql://alice@h/db\";DROP TABLE x;--", "", "", 0, "", ""},
        {"postgresql://alice@h/my-db", "", "", 0, "", "database name \"my-db\""},
        {"postgresql://alice@h:99999/db", "", "", 0, "", ""},
        {"postgresql://alice@h:0/db", "", "", 0, "", "port"},
    };
    for (const Case& c : cases) {
        const platform::Outcome<server::ServerAddress> a = server::ParseServerAddress(QString::fromUtf8(c.url));
        if (*c.user == '\0') {
            EXPECT_FALSE(a.ok()) << c.url;
            EXPECT_TRUE(a.Why().contains(QString::fromUtf8(c.why))) << c.url << " -> " << a.Why();
            continue;
        }
        ASSERT_TRUE(a.ok()) << c.url << " -> " << a.Why();
        EXPECT_EQ(a->user, c.user);
        EXPECT_EQ(a->host, c.host);
        EXPECT_EQ(a->port, c.port);
        EXPECT_EQ(a->database, c.database);
        EXPECT_FALSE(server::ServerAddressText(*a).contains(QLatin1Char(':') + QStringLiteral("secret")));
        EXPECT_EQ(server::ParseServerAddress(server::ServerAddressText(*a)).value(), *a) << c.url;
    }
}

TEST(ServerAddress, PlainNamesOnlyAndQuoted)
{
    for (const char* good : {"soundmask", "_x", "a1_b2", "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijk"})
        EXPECT_TRUE(server::IsPlainName(QString::fromLatin1(good))) << good;
    for (const char* bad : {"", "1abc", "Upper", "a-b", "a b", "a\"b", "a;b", "ä",
                            "abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyzabcdefghijkl"})
        EXPECT_FALSE(server::IsPlainName(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(server::QuotedName("soundmask"), "\"soundmask\"");
}

TEST(ServerAddress, SetupCommandLine)
{
    using Action = frame::CommandLine::Action;
    struct Case {
        QStringList args;
        Action action;
        const char* command;  // the batch command chosen, "" none
        const char* error;
    };
    const Case cases[] = {
        {{"--setup-server", "postgresql://admin@db/office"}, Action::Batch, "setup-server", ""},
        {{"--setup-server=postgresql://admin@db:6000/office"}, Action::Batch, "setup-server", ""},
        {{"--setup-server"}, Action::Invalid, "", "Missing value"},
        {{"--setup-server", "postgresql://admin:pw@db/office"}, Action::Invalid, "", "carries a password"},
        {{"--setup-server", "postgresql://admin@db/office", "T.RCK"}, Action::Invalid, "", "takes no project file"},
        {{"--setup-server", "postgresql://admin@db/office", "--print-pdf", "a.pdf"}, Action::Invalid, "", "does not go with"},
        {{"--setup-server", "postgresql://a@db/o", "--setup-server", "postgresql://a@db/o"}, Action::Invalid, "", "more than once"},
    };
    for (const Case& c : cases) {
        const frame::CommandLine cl = frame::ParseCommandLine(QStringList{"soundmask"} + c.args);
        const QString label = c.args.join('|');
        EXPECT_EQ(cl.action, c.action) << label;
        EXPECT_EQ(cl.command, QString::fromLatin1(c.command)) << label;
        EXPECT_TRUE(frame::IsBatch(cl) == (c.action == Action::Batch)) << label;
        if (c.action == Action::Invalid) {
            EXPECT_TRUE(cl.error.contains(QString::fromLatin1(c.error))) << label << " -> " << cl.error;
            continue;
        }
        const frame::SetupServerArgs* setup = cl.argumentsAs<frame::SetupServerArgs>();
        ASSERT_NE(setup, nullptr) << label;
        EXPECT_TRUE(setup->serverUrl.startsWith("postgresql://admin@db:")) << setup->serverUrl;
    }
    EXPECT_TRUE(frame::HelpText().contains("--setup-server"));
}

} // namespace

namespace {

TEST(SharedDatabaseChoice, CheckedBoxByBoxAndKeptWithoutAPassword)
{
    using server::SharedDatabaseChoice;
    struct Case {
        SharedDatabaseChoice choice;
        bool accepted;
        const char* problem;  // a part of the refusal
    };
    const Case cases[] = {
        {{false, "", "", "", ""}, true, ""},
        {{true, "db.office.lan", "5432", "soundmask", "alice"}, true, ""},
        {{true, " 10.0.0.7 ", " 6000 ", "jobs", "bob"}, true, ""},
        {{true, "", "5432", "soundmask", "alice"}, false, "name or address of the database server"},
        {{true, "db", "http", "soundmask", "alice"}, false, "port is a whole number"},
        {{true, "db", "70000", "soundmask", "alice"}, false, "port is a whole number"},
        {{true, "db", "5432", "", "alice"}, false, "name of the database"},
        {{true, "db", "5432", "soundmask", ""}, false, "your user name"},
        {{true, "db", "5432", "sound mask", "alice"}, false, ""},
        {{true, "db", "5432", "soundmask", "alice:secret"}, false, ""},
        {{true, "db/x", "5432", "soundmask", "alice"}, false, ""},
    };
    for (const Case& c : cases) {
        const QString p = server::SharedDatabaseProblem(c.choice);
        const QString label = c.choice.host + "|" + c.choice.port + "|" + c.choice.database + "|" + c.choice.user;
        EXPECT_EQ(p.isEmpty(), c.accepted) << label << " -> " << p;
        EXPECT_TRUE(p.contains(QString::fromLatin1(c.problem))) << label << " -> " << p;
    }

    store::ProgramSettings settings;
    const SharedDatabaseChoice chosen{true, "db.office.lan", "6000", "soundmask", "alice"};
    server::PutSharedDatabaseChoice(settings, chosen);
    EXPECT_EQ(server::ReadSharedDatabaseChoice(settings), chosen);
    EXPECT_FALSE(QString::fromUtf8(settings.Text()).contains("password"));
    EXPECT_EQ(server::AddressOf(chosen), (server::ServerAddress{"alice", "db.office.lan", 6000, "soundmask"}));
    EXPECT_EQ(server::ReadSharedDatabaseChoice(store::ProgramSettings()), SharedDatabaseChoice{}) << "embedded by default";
}

} // namespace
