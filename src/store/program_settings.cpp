#include "store/program_settings.h"

#include "platform/records.h"
#include "store/store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>
#include <optional>

namespace store {

namespace {

QString Escape(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == QLatin1Char('\\')) out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('\n')) out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r')) out += QStringLiteral("\\r");
        else if (c == QLatin1Char('\t')) out += QStringLiteral("\\t");
        else out += c;
    }
    return out;
}

// The value of an escaped text; nothing when an escape is damaged.
std::optional<QString> Unescape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i >= text.size()) return std::nullopt;
        const QChar e = text.at(i);
        if (e == QLatin1Char('\\')) out += QLatin1Char('\\');
        else if (e == QLatin1Char('n')) out += QLatin1Char('\n');
        else if (e == QLatin1Char('r')) out += QLatin1Char('\r');
        else if (e == QLatin1Char('t')) out += QLatin1Char('\t');
        else return std::nullopt;
    }
    return out;
}

bool IsKey(const QString& key)
{
    if (key.isEmpty()) return false;
    for (const QChar c : key)
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              c == QLatin1Char('.') || c == QLatin1Char('_')))
            return false;
    return true;
}

}  // namespace

QString SettingsFileName() { return QStringLiteral("soundmask.conf"); }

QString SettingsFilePath(const QString& folder) { return QDir(folder).filePath(SettingsFileName()); }

ProgramSettings::ProgramSettings(const QString& folder) : folder_(folder)
{
    const QString path = SettingsFilePath(folder);
    QByteArray text;
    QString error;
    bool refused = false;
    // Not blocking on a named pipe, never reading a device without end: a
    // settings file is small, anything else is not ours.
    if (!platform::ReadWholeFile(path, &text, &error, &refused, MaxSettingsFileBytes)) {
        if (!refused && !QFileInfo::exists(path)) return;  // none yet (or a link to none)
        *this = ProgramSettings();
        folder_ = folder;
        readError_ = error;
        unreadable_ = QStringLiteral("%1 is not a settings file the program can read (%2)")
                          .arg(QDir::toNativeSeparators(path), error);
        problems_ << unreadable_ + QStringLiteral(": the program's own settings apply, and the file is left as it is.");
        return;
    }
    *this = FromText(text, folder);
}

ProgramSettings ProgramSettings::FromText(const QByteArray& text, const QString& folder)
{
    ProgramSettings s;
    s.folder_ = folder;
    int number = 0;
    for (const QByteArray& raw : text.split('\n')) {
        ++number;
        QByteArray line = raw;
        if (line.endsWith('\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        // Text that is not UTF-8 (a path in another encoding) would not be
        // written back as it was: the line is kept as read, and not used.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const QString whole = utf8(line);
        if (whole.toUtf8() != line) {
            s.otherLines_.push_back(line);
            s.problems_ << QStringLiteral("Line %1 of %2 is not UTF-8 text; it is kept in the file as it is and not used.")
                               .arg(number)
                               .arg(SettingsFileName());
            continue;
        }
        const int eq = line.indexOf('=');
        const QString key = eq > 0 ? QString::fromUtf8(line.left(eq)) : QString();
        const std::optional<QString> value =
            eq > 0 ? Unescape(QString::fromUtf8(line.mid(eq + 1))) : std::nullopt;
        if (!IsKey(key) || !value || s.Has(key)) {
            s.otherLines_.push_back(line);
            if (IsKey(key) && !value)
                s.problems_ << QStringLiteral("Line %1 of %2 holds a damaged value of \"%3\"; it is kept in the file as "
                                              "it is and not used.")
                                   .arg(number)
                                   .arg(SettingsFileName(), key);
            continue;
        }
        s.values_.emplace_back(key, *value);
    }
    return s;
}

bool ProgramSettings::Has(const QString& key) const
{
    for (const auto& [k, v] : values_)
        if (k == key) return true;
    return false;
}

QString ProgramSettings::Text(const QString& key, const QString& fallback) const
{
    for (const auto& [k, v] : values_)
        if (k == key) return v;
    return fallback;
}

double ProgramSettings::Number(const QString& key, double fallback) const
{
    if (!Has(key)) return fallback;
    bool ok = false;
    const double d = Text(key).toDouble(&ok);
    return ok && std::isfinite(d) ? d : fallback;
}

bool ProgramSettings::Flag(const QString& key, bool fallback) const
{
    const QString t = Text(key);
    if (t == QLatin1String("1")) return true;
    if (t == QLatin1String("0")) return false;
    return fallback;
}

QStringList ProgramSettings::List(const QString& key) const
{
    if (!Has(key)) return {};
    const QString t = Text(key);
    if (t.isEmpty()) return {};
    return t.split(QLatin1Char('\t'));
}

void ProgramSettings::Set(const QString& key, const QString& text)
{
    if (!IsKey(key)) return;
    for (auto& [k, v] : values_)
        if (k == key) {
            v = text;
            return;
        }
    values_.emplace_back(key, text);
}

void ProgramSettings::SetNumber(const QString& key, double number)
{
    Set(key, QString::number(number, 'g', 17));
}

void ProgramSettings::SetFlag(const QString& key, bool on) { Set(key, on ? QStringLiteral("1") : QStringLiteral("0")); }

void ProgramSettings::SetList(const QString& key, const QStringList& items)
{
    // a tab inside an item would split it: such an item is not kept
    QStringList kept;
    for (const QString& i : items)
        if (!i.contains(QLatin1Char('\t'))) kept << i;
    Set(key, kept.join(QLatin1Char('\t')));
}

void ProgramSettings::Remove(const QString& key)
{
    for (auto it = values_.begin(); it != values_.end(); ++it)
        if (it->first == key) {
            values_.erase(it);
            return;
        }
}

QByteArray ProgramSettings::Text() const
{
    QByteArray out;
    for (const auto& [k, v] : values_) out += k.toUtf8() + '=' + Escape(v).toUtf8() + '\n';
    // A kept line that ends with a carriage return of its own gets a CR LF
    // end, so the reading (which takes a CR before the LF as the line's end)
    // gives it back whole.
    for (const QByteArray& l : otherLines_) out += l + (l.endsWith('\r') ? "\r\n" : "\n");
    return out;
}

bool ProgramSettings::Save(QString* reason) const
{
    if (folder_.isEmpty()) {
        if (reason) *reason = QStringLiteral("The program's settings have no folder to be saved in.");
        return false;
    }
    if (!unreadable_.isEmpty()) {
        // What could not be read is never replaced by what was not.
        if (reason) *reason = QStringLiteral("The program's settings could not be saved: ") + unreadable_ + u'.';
        return false;
    }
    QString error;
    if (platform::WriteFileAtomically(SettingsFilePath(folder_), Text(), &error)) return true;
    if (reason)
        *reason = QStringLiteral("The program's settings could not be saved in %1: %2")
                      .arg(QDir::toNativeSeparators(SettingsFilePath(folder_)), error);
    return false;
}

namespace {
std::optional<ProgramSettings>& Held()
{
    static std::optional<ProgramSettings> held;
    return held;
}
}  // namespace

ProgramSettings& Settings()
{
    std::optional<ProgramSettings>& held = Held();
    const QString folder = Run().DataPath;
    if (!held || held->Folder() != folder) held.emplace(folder);
    return *held;
}

void ForgetSettings() { Held().reset(); }

}  // namespace store
