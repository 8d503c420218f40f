/*
 * Finds LibreOffice's soffice, builds the CSV export filter, and runs soffice headless to convert
 * test files. Every failure comes back as readable text, and an empty string means success. Each
 * call starts a separate soffice process in its own environment, and nothing is shared between
 * calls.
 */
#include "office_convert.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUrl>

namespace testsupport {

QString OfficeProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

QString OfficeCsvFilter(int separator, bool asShown)
{
    // Only two fields vary: the separator code goes into the first field and the as-shown flag
    // into the ninth. Every other field of the token list is fixed.
    return QStringLiteral("csv:Text - txt - csv (StarCalc):%1,34,76,1,,1033,true,true,%2,false,false,-1")
        .arg(separator)
        .arg(asShown ? QStringLiteral("true") : QStringLiteral("false"));
}

QString OfficeConvert(const QStringList& files, const QString& filter, const QString& outDir,
                      const QString& profileFolder, int timeoutMs)
{
    const QString soffice = OfficeProgram();
    if (soffice.isEmpty()) return QStringLiteral("soffice is not installed");
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The forced locale keeps LibreOffice from reading or writing numbers and dates by the host's
    // locale. The svp plugin lets soffice run without a display.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("SAL_USE_VCLPLUGIN"), QStringLiteral("svp"));
    p.setProcessEnvironment(env);
    // Merging stderr into stdout lets the single readAll below capture everything soffice printed
    // for the error text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setWorkingDirectory(outDir);
    // The profile folder is passed as a file URL because -env:UserInstallation takes a URL, not a
    // path.
    QStringList args{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profileFolder).toString(),
                     QStringLiteral("--headless"),   QStringLiteral("--norestore"),
                     QStringLiteral("--nologo"),     QStringLiteral("--nodefault"),
                     QStringLiteral("--nolockcheck"), QStringLiteral("--convert-to"),
                     filter,                         QStringLiteral("--outdir"),
                     outDir};
    args << files;
    p.start(soffice, args);
    if (!p.waitForStarted(30000)) return QStringLiteral("soffice did not start");
    // On timeout the process is killed and waited for, so it has ended before QProcess goes away.
    // The message gives whole seconds: 240000 ms becomes "240 s".
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(10000);
        return QStringLiteral("soffice did not finish within %1 s").arg(timeoutMs / 1000);
    }
    const QString said = QString::fromLocal8Bit(p.readAll());
    if (p.exitStatus() != QProcess::NormalExit) return QStringLiteral("soffice crashed: ") + said;
    if (p.exitCode() != 0) return QStringLiteral("soffice ended with %1: %2").arg(p.exitCode()).arg(said);
    return QString();
}

} // namespace testsupport
