#include "platform/ui/dialogs.h"

#include "platform/ui/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QGridLayout>
#include <QSpacerItem>
#include <QFontMetrics>
#include <QPushButton>
#include <QRegularExpression>

namespace platform {

namespace {

Dialogs* g_installed = nullptr;
Dialogs* g_fallback = nullptr;

QMessageBox::Icon qtIcon(Icon i)
{
    switch (i) {
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::Exclamation: return QMessageBox::Warning;
    case Icon::Information: return QMessageBox::Information;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QWidget* dialogParent()
{
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    return w;
}

} // namespace

QString ProgramTitle()
{
    return QStringLiteral("Vududuv Evaviz Oziver");
}

QString QtFileFilter(const QString& filter)
{
    // "Description|pattern[;pattern]|Description|pattern..." -> Qt's
    // "Description (pattern pattern);;...". On a case-sensitive file system
    // a pattern in capitals also gets its lower-case form ("*.RCK *.rck").
    if (filter.trimmed().isEmpty()) return QString();
    const QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString desc = parts[i].trimmed();
        QStringList pats;
        for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            const QString t = p.trimmed();
            if (t.isEmpty()) continue;
            if (!pats.contains(t)) pats << t;
            const QString lower = t.toLower();
            if (!pats.contains(lower)) pats << lower;
        }
        if (pats.isEmpty()) continue;
        out << QStringLiteral("%1 (%2)").arg(desc.isEmpty() ? pats.join(' ') : desc, pats.join(' '));
    }
    if (out.isEmpty() && parts.size() == 1) return parts[0].trimmed();
    return out.join(QStringLiteral(";;"));
}

Answer QtDialogs::show(const Message& m)
{
    QMessageBox box(qtIcon(m.icon), m.title.isEmpty() ? ProgramTitle() : m.title, m.text, QMessageBox::NoButton,
                    dialogParent());
    QAbstractButton* ok = nullptr;
    QAbstractButton* cancel = nullptr;
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    switch (m.buttons) {
    case Buttons::Ok:
        ok = box.addButton(QMessageBox::Ok);
        box.setEscapeButton(ok);
        box.setDefaultButton(static_cast<QPushButton*>(ok));
        break;
    case Buttons::OkCancel:
        ok = box.addButton(QMessageBox::Ok);
        cancel = box.addButton(QMessageBox::Cancel);
        box.setEscapeButton(cancel);
        box.setDefaultButton(static_cast<QPushButton*>(ok));
        break;
    case Buttons::YesNo:
        yes = box.addButton(QMessageBox::Yes);
        no = box.addButton(QMessageBox::No);
        box.setDefaultButton(static_cast<QPushButton*>(yes));
        break;
    case Buttons::YesNoCancel:
        yes = box.addButton(QMessageBox::Yes);
        no = box.addButton(QMessageBox::No);
        cancel = box.addButton(QMessageBox::Cancel);
        box.setEscapeButton(cancel);
        box.setDefaultButton(static_cast<QPushButton*>(yes));
        break;
    }
    if (no && m.noIsDefault) box.setDefaultButton(static_cast<QPushButton*>(no));
    if (yes && !m.yesCaption.isEmpty()) yes->setText(m.yesCaption);
    if (no && !m.noCaption.isEmpty()) no->setText(m.noCaption);
    // A box as wide as its title, so the window manager never cuts it
    // ("Exit Zo… g Form"): the title's width and room for the title bar's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int titleWidth = QFontMetrics(QApplication::font()).horizontalAdvance(box.windowTitle()) * 5 / 4 +
                               QFontMetrics(QApplication::font()).height() * 8;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    // The pointer is an arrow while a box waits for an answer.
    const bool busy = busy_;
    if (busy) QApplication::restoreOverrideCursor();
    box.exec();
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked == yes) return Answer::Yes;
    if (clicked && clicked == no) return Answer::No;
    if (clicked && clicked == ok) return Answer::Ok;
    if (clicked && clicked == cancel) return Answer::Cancel;
    // Closed without a button (only possible where there is no escape
    // button): the answer a Yes/No box cannot give otherwise is No.
    switch (m.buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    default: return Answer::Cancel;
    }
}

static QString runFileDialog(const FileDialogRequest& r, bool save)
{
    QFileDialog dlg(dialogParent(), r.title, r.startFolder);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program asks its own overwrite question.
    if (save) dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QString filter = QtFileFilter(r.filter);
    if (!filter.isEmpty()) dlg.setNameFilter(filter);
    if (!r.defaultExt.isEmpty()) dlg.setDefaultSuffix(r.defaultExt);
    // A pattern as the initial name ("*.RCK") only says what to list.
    if (!r.fileName.isEmpty() && !r.fileName.contains('*') && !r.fileName.contains('?')) dlg.selectFile(r.fileName);
    if (dlg.exec() != QDialog::Accepted) return QString();
    const QStringList files = dlg.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

QString QtDialogs::openFile(const FileDialogRequest& r)
{
    return runFileDialog(r, false);
}

QString QtDialogs::saveFile(const FileDialogRequest& r)
{
    return runFileDialog(r, true);
}

void QtDialogs::setBusy(bool busy)
{
    // The hourglass is a state of the screen, not a count.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

Dialogs& Dlg()
{
    static QtDialogs qt;
    if (g_installed) return *g_installed;
    return g_fallback ? *g_fallback : qt;
}

void SetFallbackDialogs(Dialogs* d)
{
    g_fallback = d;
}

void SetDialogs(Dialogs* d)
{
    g_installed = d;
}

Dialogs* InstalledDialogs()
{
    return g_installed;
}

} // namespace platform
