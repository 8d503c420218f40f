#include "frame/client_rules.h"

#include "platform/numbers.h"
#include "store/store.h"

namespace frame::client {

QString Title(const QString& projectFileName)
{
    if (!projectFileName.isEmpty())
        return QStringLiteral("CLIENT AND PROJECT INFORMATION Current File: ") + projectFileName;
    return QStringLiteral("CLIENT AND PROJECT INFORMATION  Current File: NONE");
}

QString Prompt(int box)
{
    static const char* prompts[] = {
        "Enter the client company name. This will appear on printouts.",
        "Enter the client street address.",
        "Enter enter the client city",
        "Enter the client state, county or province.",
        "Enter the client zip code.",
        "Enter the client phone number.",
        "Enter the name of the client contact.",
        "Enter a brief description of the project.",
    };
    if (box < 1 || box > 8) return {};
    QString p = QString::fromLatin1(prompts[box - 1]);
    if (box >= 2) p += QStringLiteral("  Enter X if unknown.");
    return p;
}

QString ItemOnLeave(int box, const QString& text)
{
    QString item = text.trimmed().toUpper();
    if (box == 4 && item.size() > MaxStateChars) item = item.left(MaxStateChars);
    if (box == 5 && item.size() > 10) item = item.left(10);
    if (item.startsWith(QLatin1Char('X')) || item.startsWith(QStringLiteral("UNK")))
        item = box == 5 ? QStringLiteral("UNK") : QStringLiteral("UNKNOWN");
    return item;
}

void SeedDesignDate(const QDate& today)
{
    QString& date = store::Wk().ClientData[9];
    if (date.isEmpty()) date = platform::DateText(today);
}

DoneCheck CheckForDone()
{
    auto& c = store::Wk().ClientData;
    for (int i = 1; i <= 9; ++i) {
        if (!c[i].trimmed().isEmpty()) continue;
        switch (i) {
        case 1: return DoneCheck::MissingName;
        case 9: return DoneCheck::MissingDate;
        case 4: c[i] = QStringLiteral("UN"); break;
        default: c[i] = QStringLiteral("UNK"); break;
        }
    }
    return DoneCheck::Ok;
}

bool ClientDataChanged()
{
    for (int i = 1; i <= 9; ++i)
        if (store::Wk().ClientData[i] != store::Prj().ClientData[i]) return true;
    return false;
}

QString LeaveBox(int box, const QString& text)
{
    const QString item = ItemOnLeave(box, text);
    auto& data = store::Wk().ClientData;
    if (data.inRange(box)) data[box] = item;
    return item;
}

void KeepDesignDate(const QDate& date) { store::Wk().ClientData[9] = platform::DateText(date); }

} // namespace frame::client
