#pragma once
// QString and QStringList in the failure messages of these tests
// (EXPECT_... << text).
#include <QString>
#include <QStringList>
#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
inline std::ostream& operator<<(std::ostream& os, const QStringList& l)
{
    return os << l.join(QStringLiteral(", ")).toStdString();
}
