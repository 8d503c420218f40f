#include "store/program_settings.h"

#include "platform/records.h"
#include "store/store.h"

#include <QDir>
#include <QFile>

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
    QFile f(SettingsFilePath(folder));
    if (!f.open(QIODevice::ReadOnly)) return;
    // a settings file is small; anything larger is not ours
    if (f.size() > 4 * 1024 * 1024) return;
    *this = FromText(f.readAll(), folder);
}

ProgramSettings ProgramSettings::FromText(const QByteArray& text, const QString& folder)
{
    ProgramSettings s;
    s.folder_ = folder;
    for (const QByteArray& raw : text.split('\n')) {
        QByteArray line = raw;
        if (line.endsWith('\r')) line.chop(1);
        if (line.trimmed().isEmpty()) continue;
        const int eq = line.indexOf('=');
        const QString key = eq > 0 ? QString::fromUtf8(line.left(eq)) : QString();
        const std::optional<QString> value =
            eq > 0 ? Unescape(QString::fromUtf8(line.mid(eq + 1))) : std::nullopt;
        if (!IsKey(key) || !value || s.Has(key)) {
            s.otherLines_.push_back(line);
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
    for (const QByteArray& l : otherLines_) out += l + '\n';
    return out;
}

bool ProgramSettings::Save(QString* reason) const
{
    if (folder_.isEmpty()) {
        if (reason) *reason = QStringLiteral("The program's settings have no folder to be saved in.");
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
