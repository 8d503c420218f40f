#pragma once
// Small helpers for the file tests: whole-file bytes, CRLF lines and the
// items of one line (commas inside quoted strings belong to the string).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QString>

namespace testfile {

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

inline bool WriteBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(data) == data.size();
}

// A folder template in memory (/dev/shm) where the machine has one that can
// be written, else in the temporary folder: for tests that save a file many
// times over and are about the contents, not the disk, each save's flush to
// the disk costs them nothing there.
inline QString MemoryFolderTemplate(const QString& name)
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QLatin1Char('/') + name + QStringLiteral("-XXXXXX");
}

// The lines of a CRLF file, without their ends.
inline QList<QByteArray> Lines(const QByteArray& data)
{
    QList<QByteArray> lines = data.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    for (QByteArray& l : lines)
        if (l.endsWith('\r')) l.chop(1);
    return lines;
}

inline QByteArray JoinLines(const QList<QByteArray>& lines)
{
    QByteArray out;
    for (const QByteArray& l : lines) out += l + "\r\n";
    return out;
}

inline QList<QByteArray> Items(const QByteArray& line)
{
    QList<QByteArray> items;
    QByteArray cur;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            items.append(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    items.append(cur);
    return items;
}

inline QByteArray JoinItems(const QList<QByteArray>& items) { return items.join(','); }

// The file with item n (0-based) of line `line` (1-based) replaced by value.
inline QByteArray ReplaceItem(const QByteArray& data, int line, int n, const QByteArray& value)
{
    QList<QByteArray> lines = Lines(data);
    QList<QByteArray> items = Items(lines[line - 1]);
    items[n] = value;
    lines[line - 1] = JoinItems(items);
    return JoinLines(lines);
}

} // namespace testfile
