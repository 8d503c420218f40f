// Default Data, the "Proposal" tab: the company logo printed on every
// proposal, and the texts every proposal starts from (cover letter, scope of
// work, exclusions, terms, validity in days). Kept in the program's settings
// and the data folder (the logo's copy); written on Done only.
#include <QPixmap>
#include <QStandardPaths>

#include "documents/ui/proposal_texts_editor.h"
#include "frame/ui/default_data_window.h"
#include "platform/ui/dialogs.h"
#include "store/data_folder.h"
#include "store/program_settings.h"
#include "store/store.h"

namespace frame {

namespace {

constexpr int ProposalTab = 5;

platform::Message LogoProblem(const QString& text)
{
    return platform::Message{text, QStringLiteral("Company Logo"), platform::Buttons::Ok, platform::Icon::Exclamation};
}

QString KindName(paper::LogoKind k)
{
    switch (k) {
    case paper::LogoKind::Png: return QStringLiteral("PNG picture");
    case paper::LogoKind::Jpeg: return QStringLiteral("JPEG picture");
    case paper::LogoKind::Svg: return QStringLiteral("SVG drawing");
    }
    return {};
}

} // namespace

void DefaultDataWindow::buildProposalTab(QWidget* page)
{
    FramLogo = platform::NewCaptioned<platform::Frame>(page, QStringLiteral("Company Logo"), {120, 120, 3000, 3780},
                                                       "FramLogo");
    FramLogo->setTitleColour(QColor(0, 0, 255));
    PicLogo = platform::NewControl<QLabel>(FramLogo, platform::ByLayout, "PicLogo");
    PicLogo->setAlignment(Qt::AlignCenter);
    PicLogo->setFrameStyle(QFrame::Box | QFrame::Plain);
    PicLogo->setAutoFillBackground(true);
    {
        QPalette p = PicLogo->palette();
        p.setColor(QPalette::Window, Qt::white);
        PicLogo->setPalette(p);
    }
    platform::PlaceTw(PicLogo, 120, 300, 2760, 1500);
    LabLogo = platform::NewLabel(FramLogo, QString(), {120, 1860, 2760, 900}, "LabLogo");
    LabLogo->setWordWrap(true);
    LabLogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::SetForeColour(LabLogo, Qt::black);
    CmdLogo = platform::NewButton(FramLogo, QStringLiteral("Choose &Logo..."), {120, 2820, 2760, 380},
                                  QStringLiteral("A PNG, JPEG or SVG file; a copy is kept with the defaults"), "CmdLogo");
    CmdNoLogo = platform::NewButton(FramLogo, QStringLiteral("&Remove Logo"), {120, 3260, 2760, 380}, QString(),
                                    "CmdNoLogo");
    CmdLogo->Click = [this] { chooseLogo(); };
    CmdNoLogo->Click = [this] { removeLogo(); };

    for (QWidget* child : FramLogo->findChildren<QWidget*>()) platform::SetForeColour(child, Qt::black);

    EdtTexts = new documents::ProposalTextsEditor(documents::ProposalTextsEditor::Validity::Days, page);
    platform::PlaceTw(EdtTexts, 3300, 180, 5160, 3720);
}

void DefaultDataWindow::showLogo(const std::optional<paper::Logo>& logo, const QString& note)
{
    logo_ = logo;
    CmdNoLogo->setEnabled(logo.has_value());
    if (!logo) {
        PicLogo->setPixmap(QPixmap());
        PicLogo->setText(QStringLiteral("No logo"));
        LabLogo->setText(note.isEmpty() ? QStringLiteral("The proposal prints no logo.") : note);
        return;
    }
    const qreal ratio = PicLogo->devicePixelRatioF();
    // the preview box at the screen's resolution (15 twips a pixel)
    const QSizeF box(double(PicLogo->width() - 8) * 15, double(PicLogo->height() - 8) * 15);
    QImage img = logo->PrintImage(box, 96 * ratio);
    if (logo->kind != paper::LogoKind::Svg)
        img = img.scaled((box / 15 * ratio).toSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap pix = QPixmap::fromImage(img);
    pix.setDevicePixelRatio(ratio);
    PicLogo->setText(QString());
    PicLogo->setPixmap(pix);
    const QString size = logo->kind == paper::LogoKind::Svg
                             ? QString()
                             : QStringLiteral(", %1 x %2 pixels").arg(int(logo->size.width())).arg(int(logo->size.height()));
    LabLogo->setText((note.isEmpty() ? QString() : note + QLatin1Char(' ')) + KindName(logo->kind) + size +
                     QLatin1Char('.'));
}

void DefaultDataWindow::showProposal()
{
    const paper::StoredLogoRead stored = paper::ReadStoredLogo();
    logoChanged_ = false;
    showLogo(stored ? *stored : std::optional<paper::Logo>(), stored.Why());
    EdtTexts->SetTexts(store::DefaultProposalTexts(store::Settings()));
    EdtTexts->TxtValid->setText(documents::ValidDaysText(store::DefaultValidDays(store::Settings())));
}

void DefaultDataWindow::chooseLogo()
{
    platform::FileDialogRequest req;
    req.title = QStringLiteral("Company Logo");
    req.startFolder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (req.startFolder.isEmpty() || !QDir(req.startFolder).exists()) req.startFolder = store::ProjectsFolder();
    req.filter = QStringLiteral("Pictures (*.png *.jpg *.jpeg *.svg)");
    const QString path = platform::Dlg().openFile(req);
    if (path.trimmed().isEmpty()) return;
    platform::Dlg().setBusy(true);
    const paper::LogoRead r = paper::ReadLogoFile(path);
    platform::Dlg().setBusy(false);
    if (!r) {
        platform::Show(LogoProblem(r.Why() + QStringLiteral(" The logo stays as it was.")));
        return;
    }
    logoChanged_ = true;
    showLogo(*r, QStringLiteral("%1, kept with Done:").arg(QFileInfo(path).fileName()));
}

void DefaultDataWindow::removeLogo()
{
    logoChanged_ = true;
    showLogo(std::nullopt, QStringLiteral("The logo is removed when you press Done."));
}

bool DefaultDataWindow::checkProposal()
{
    platform::Message why;
    if (documents::ParseValidDays(EdtTexts->TxtValid->text(), &why)) return true;
    platform::Show(why);
    SSTab1->setCurrentIndex(ProposalTab);
    focusBox(EdtTexts->TxtValid);
    return false;
}

bool DefaultDataWindow::saveProposal()
{
    store::ProgramSettings& s = store::Settings();
    const store::ProgramSettings before = s;
    store::StoreDefaultProposalTexts(s, EdtTexts->Texts());
    store::SetDefaultValidDays(s, documents::ParseValidDays(EdtTexts->TxtValid->text(), nullptr).value_or(0));
    QString reason;
    bool saved = true;
    if (logoChanged_) {
        const QString folder = store::Run().DataPath;
        saved = logo_ ? paper::InstallLogo(*logo_, folder, s, &reason) : paper::RemoveLogo(folder, s, &reason);
    } else if (s.Text() != before.Text()) {
        saved = s.Save(&reason);
    }
    if (!saved) {
        s = before;
        platform::Show(LogoProblem(QStringLiteral("The proposal's logo and texts could not be saved: %1").arg(reason)));
        SSTab1->setCurrentIndex(ProposalTab);
        return false;
    }
    logoChanged_ = false;
    return true;
}

} // namespace frame
