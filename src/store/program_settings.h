#pragma once
// The program's own settings, beside the defaults files in the data folder:
// recent projects, the choices of Default Data that the fixed defaults files
// have no room for (units, paper, money, the proposal's logo and texts, ...).
//
// The file "soundmask.conf" holds one setting a line, "key=value", in UTF-8
// with LF endings; keys are lower-case words separated by "." (a subsystem's
// settings share its first word: "recent.files", "proposal.logo"). In a value
// "\n", "\r" and "\\" stand for a line break, a carriage return and a
// backslash; a list is its items joined by "\t" (escaped as "\t" within an
// item). Lines the program does not know are kept and written back. A file
// that cannot be read (a pipe, a device, a file over MaxSettingsFileBytes)
// counts as empty (the program's own values apply) and is never replaced; a
// damaged line or one that is not UTF-8 is not used and kept byte for byte,
// and Problems() names it. Every value read is written back as it was read.
//
//   store::Settings()              the settings of the data folder in force,
//                                  read on first use (and again when the
//                                  data folder changes)
//   Settings().Text("units.default", "imperial")
//   Settings().Set("units.default", "metric"); Settings().Save(&reason);
//
// Saving replaces the file whole (records.h: WriteFileAtomically), so a
// crash never leaves half a file.
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace store {

class ProgramSettings {
public:
    ProgramSettings() = default;
    // The settings of the folder's file (empty when it has none).
    explicit ProgramSettings(const QString& folder);

    QString Folder() const { return folder_; }
    bool Has(const QString& key) const;
    QString Text(const QString& key, const QString& fallback = {}) const;
    // A number written in C notation; the fallback when absent or not a number.
    double Number(const QString& key, double fallback) const;
    bool Flag(const QString& key, bool fallback) const;  // "1" or "0"
    QStringList List(const QString& key) const;

    void Set(const QString& key, const QString& text);
    void SetNumber(const QString& key, double number);
    void SetFlag(const QString& key, bool on);
    void SetList(const QString& key, const QStringList& items);
    void Remove(const QString& key);

    // The file's text as Save writes it.
    QByteArray Text() const;
    // Writes the file; false with the reason in user's terms when it cannot.
    bool Save(QString* reason = nullptr) const;

    // Reads a file's text (lines it cannot read are kept as they are).
    static ProgramSettings FromText(const QByteArray& text, const QString& folder = {});

    // What the reading refused, a sentence each naming the line ("Line 4 of
    // soundmask.conf is not UTF-8 text; ..."), or the file when it could
    // not be read at all (a pipe, a device, a file too large).
    const QStringList& Problems() const { return problems_; }
    // Why the file could not be read at all ("Not a regular file" for a
    // named pipe), or empty when it was read or there is none.
    const QString& ReadError() const { return readError_; }

private:
    QString folder_;
    std::vector<std::pair<QString, QString>> values_;  // in file order
    std::vector<QByteArray> otherLines_;               // damaged lines, kept as read
    QStringList problems_;
    QString unreadable_;  // the file could not be read: it is not replaced
    QString readError_;   // the system's reason for that
};

// The largest settings file read.
constexpr qint64 MaxSettingsFileBytes = 4 * 1024 * 1024;

QString SettingsFileName();                      // "soundmask.conf"
QString SettingsFilePath(const QString& folder);

// The settings of the data folder in force (store::Run().DataPath).
ProgramSettings& Settings();
// Forgets the settings read, so the next Settings() reads the file again
// (tests, and a data folder that changed).
void ForgetSettings();

}  // namespace store
