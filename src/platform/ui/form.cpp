#include "platform/ui/form.h"

#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/screen_fit.h"
#include "platform/numbers.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QApplication>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>

namespace platform {

namespace {

struct FormState {
    std::vector<QPointer<Form>> loaded;   // load order
    std::vector<QPointer<Form>> stack;    // shown windows, front last
    std::vector<QPointer<Form>> holders;  // windows holding the main window disabled
    QPointer<Form> mainWindow;
    bool ending = false;
    bool ended = false;
    std::function<void()> exitHook;
    std::map<std::type_index, QPointer<Form>> instances;
    // The window we last asked the window system to activate; activation
    // events of other windows that arrive before its own are stale.
    QPointer<Form> pendingActivation;
    QElapsedTimer pendingSince;
};

FormState& S()
{
    static FormState s;
    return s;
}

void removeFrom(std::vector<QPointer<Form>>& v, const Form* f)
{
    v.erase(std::remove_if(v.begin(), v.end(),
                           [f](const QPointer<Form>& p) { return p.isNull() || p.data() == f; }),
            v.end());
}

bool contains(const std::vector<QPointer<Form>>& v, const Form* f)
{
    return std::any_of(v.begin(), v.end(), [f](const QPointer<Form>& p) { return p.data() == f; });
}

bool activationsSuppressed()
{
    return S().ending || S().ended;
}

void updateMainWindow()
{
    auto& s = S();
    removeFrom(s.holders, nullptr);
    if (s.mainWindow) s.mainWindow->setEnabled(s.holders.empty());
}

void requestWindowActivation(Form* f)
{
    static const bool canRaise = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (canRaise) f->raise();
    f->activateWindow();
    S().pendingActivation = f;
    S().pendingSince.start();
}

} // namespace

Form::Form(QWidget* parent) : QWidget(parent)
{
    if (parent) setWindowFlags(windowFlags() | Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

Form::~Form()
{
    auto& s = S();
    removeFrom(s.loaded, this);
    removeFrom(s.stack, this);
    if (holdsMain_) {
        removeFrom(s.holders, this);
        if (s.mainWindow.data() != this) updateMainWindow();
    }
    if (s.mainWindow.data() == this) s.mainWindow = nullptr;
    if (s.pendingActivation.data() == this) s.pendingActivation = nullptr;
    for (auto it = s.instances.begin(); it != s.instances.end();) {
        if (it->second.data() == this) it = s.instances.erase(it);
        else ++it;
    }
}

void Form::Load()
{
    if (loaded_) return;
    loaded_ = true;
    S().loaded.push_back(this);
    onLoad();
    emit loaded();
}

bool Form::IsFront() const
{
    auto& st = S().stack;
    return !isHidden() && !st.empty() && st.back().data() == this;
}

void Form::activate()
{
    ++activations_;
    onActivate();
    emit activated();
}

void Form::Show()
{
    Load();
    if (!loaded_) return;  // its load handler unloaded it
    QPointer<Form> self(this);
    const bool wasFront = IsFront();
    show();
    removeFrom(S().stack, this);
    S().stack.push_back(this);
    requestWindowActivation(this);
    if (!wasFront && isEnabled() && !activationsSuppressed()) activate();
    // The Tab stops follow the layout the window has once it is shown.
    if (self && loaded_ && !tabOrderSet_) {
        tabOrderSet_ = true;
        if (!ownTabOrder_) OrderTabsByLayout(this);
    }
}

// Activates the front-most shown, enabled window (the one the window system
// would make active when the window in front of it goes away).
void Form::activateFrontForm()
{
    if (activationsSuppressed()) return;
    auto& st = S().stack;
    removeFrom(st, nullptr);
    for (auto it = st.rbegin(); it != st.rend(); ++it) {
        Form* f = it->data();
        if (f->isHidden() || !f->isEnabled()) continue;
        QPointer<Form> keep(f);
        st.erase(std::next(it).base());
        st.push_back(keep);
        requestWindowActivation(f);
        f->activate();
        return;
    }
}

void Form::Hide()
{
    const bool wasFront = IsFront();
    const bool wasShown = !isHidden() || contains(S().stack, this);
    hide();
    removeFrom(S().stack, this);
    if (!wasShown) return;
    emit hidden();
    if (wasFront) activateFrontForm();
}

bool Form::Unload()
{
    if (!loaded_) return true;
    if (unloading_) return false;
    QPointer<Form> self(this);
    unloading_ = true;
    bool cancel = false;
    try {
        onUnload(cancel);
    } catch (...) {
        if (self) unloading_ = false;
        throw;
    }
    if (!self) return true;
    unloading_ = false;
    if (cancel) return false;
    if (!loaded_) return true;  // the handler unloaded it some other way

    ReleaseMainWindow();
    const bool wasFront = IsFront();
    hide();
    removeFrom(S().stack, this);
    removeFrom(S().loaded, this);
    loaded_ = false;
    ForgetFocusState(this);
    if (S().pendingActivation.data() == this) S().pendingActivation = nullptr;
    emit hidden();
    emit unloaded();
    if (!self) return true;
    if (deleteOnUnload_) {
        for (auto it = S().instances.begin(); it != S().instances.end();) {
            if (it->second.data() == this) it = S().instances.erase(it);
            else ++it;
        }
        deleteLater();
    }
    if (wasFront) activateFrontForm();
    return true;
}

void Form::ShowModal()
{
    const bool wasHidden = isHidden();
    if (wasHidden) setWindowModality(Qt::ApplicationModal);
    Show();
    QPointer<Form> self(this);
    if (self && loaded_ && !isHidden() && !S().ended) {
        QEventLoop loop;
        connect(this, &Form::hidden, &loop, &QEventLoop::quit);
        connect(this, &Form::unloaded, &loop, &QEventLoop::quit);
        connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (self && wasHidden && isHidden()) setWindowModality(Qt::NonModal);
}

void Form::DisableMainWindow()
{
    auto& s = S();
    if (s.mainWindow.data() == this) return;
    if (!holdsMain_) {
        holdsMain_ = true;
        s.holders.push_back(this);
    }
    updateMainWindow();
}

void Form::ReleaseMainWindow()
{
    if (holdsMain_) {
        holdsMain_ = false;
        removeFrom(S().holders, this);
    }
    updateMainWindow();
}

void Form::closeEvent(QCloseEvent* e)
{
    e->ignore();
    // A disabled window (the main window while an editing window is open)
    // refuses its close box; the window that holds it comes to the front.
    if (!isEnabled()) {
        if (Form* front = FrontForm(); front && front != this && front->isEnabled())
            requestWindowActivation(front);
        return;
    }
    if (activationsSuppressed()) return;
    Fire([this] {
        // A click on the close box of a window behind another brings it to
        // the front first, as a click into it does: it is activated before
        // its unload handler decides what closing means.
        auto& s = S();
        if (loaded_ && !isHidden() && !IsFront() && contains(s.stack, this) &&
            (QApplication::activeModalWidget() == nullptr || QApplication::activeModalWidget() == this)) {
            QPointer<Form> self(this);
            removeFrom(s.stack, this);
            s.stack.push_back(this);
            requestWindowActivation(this);
            activate();
            if (!self || !loaded_ || isHidden()) return;
        }
        Unload();
    });
}

bool Form::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        auto& s = S();
        const bool stale = s.pendingActivation && s.pendingActivation.data() != this &&
                           s.pendingSince.isValid() && s.pendingSince.elapsed() < 2000;
        if (s.pendingActivation.data() == this) s.pendingActivation = nullptr;
        // A user's switch from one of the program's windows to another.
        if (!stale && loaded_ && !isHidden() && isEnabled() && !IsFront() && contains(s.stack, this) &&
            !activationsSuppressed() &&
            (QApplication::activeModalWidget() == nullptr || QApplication::activeModalWidget() == this)) {
            removeFrom(s.stack, this);
            s.stack.push_back(this);
            Fire([this] { activate(); });
        }
    }
    return QWidget::event(e);
}

void Form::keyPressEvent(QKeyEvent* e)
{
    if (HandleFormKey(*this, e)) return;
    QWidget::keyPressEvent(e);
}

QAbstractButton* Form::CancelButton() const
{
    if (cancelButton_) return cancelButton_.data();
    return FindShownButton(*this, QStringLiteral("Cancel"));
}

Qt::WindowFlags FixedWindowFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

Qt::WindowFlags ResizableWindowFlags()
{
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
}

void OwnByMainWindow(Form& form)
{
    Form* main = MainWindow();
    if (&form == main) return;
    const Qt::WindowFlags flags = form.Resizable() ? ResizableWindowFlags() : FixedWindowFlags();
    if (form.windowFlags() != flags) {
        // Changing the flags hides a shown window: show it again as it was.
        const bool shown = !form.isHidden();
        form.setWindowFlags(flags);
        if (shown) form.show();
    }
    if (!main) return;
    // The owner is the main window's native window, not its widget: a child
    // widget of the main window would be disabled with it.
    if (!main->windowHandle()) main->winId();
    if (!form.windowHandle()) form.winId();
    if (form.windowHandle() && form.windowHandle()->transientParent() != main->windowHandle())
        form.windowHandle()->setTransientParent(main->windowHandle());
}

void SizeFormCentred(Form& form, int widthTwips, int heightTwips)
{
    const int w = TwipsToPixels(widthTwips);
    const int h = TwipsToPixels(heightTwips);
    form.setFixedSize(w, h);
    OwnByMainWindow(form);
    // A layout larger than the screen scrolls in a window that fits.
    const QSize take = ScrollWhenLarger(form, QSize(w, h));
    if (take != QSize(w, h)) {
        form.setFixedSize(take);
        CentreInRoom(form);
        return;
    }
    QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect g = screen->geometry();
        form.move(g.x() + (g.width() - w) / 2, g.y() + (g.height() - h) / 2);
    }
}

int TitleBarWidth(const QString& title)
{
    // Window managers draw titles bold, often a little larger than the
    // program's own text; the icon, three buttons and the margins take about
    // 120 px.
    QFont f = QApplication::font();
    f.setBold(true);
    if (f.pointSizeF() > 0) f.setPointSizeF(std::max(f.pointSizeF(), 10.0));
    constexpr int ButtonsAndMargins = 120;
    return QFontMetrics(f).horizontalAdvance(title) + ButtonsAndMargins;
}

void WidenForTitle(Form& form)
{
    // The window manager draws its title in device pixels, unscaled.
    const double ratio = std::max(1.0, form.devicePixelRatioF());
    const int need = int(std::ceil(TitleBarWidth(form.windowTitle()) / ratio));
    if (form.width() >= need) return;
    QScreen* screen = form.screen() ? form.screen() : QGuiApplication::primaryScreen();
    const int most = screen ? screen->availableGeometry().width() - 40 : need;
    const int w = std::max(form.width(), std::min(need, most));
    const int centre = form.x() + form.width() / 2;
    form.setFixedWidth(w);
    form.move(centre - w / 2, form.y());
}

void SizeFormResizable(Form& form, int widthTwips, int heightTwips, int minWidthTwips, int minHeightTwips)
{
    form.resizable_ = true;
    QSize least(TwipsToPixels(minWidthTwips), TwipsToPixels(minHeightTwips));
    QSize size(TwipsToPixels(widthTwips), TwipsToPixels(heightTwips));
    form.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    OwnByMainWindow(form);
    // the window and its frame stay on the screen: controls that cannot come
    // closer scroll (a window laid out by Qt scrolls its ScrollBody)
    const QRect room = ScreenRoom(form);
    least = ScrollWhenLarger(form, least).boundedTo(room.size());
    form.setMinimumSize(least);
    size = size.boundedTo(room.size()).expandedTo(least);
    form.resize(size);
    CentreInRoom(form);
}

void ShowFormResizable(Form& form, int widthTwips, int heightTwips, int minWidthTwips, int minHeightTwips)
{
    SizeFormResizable(form, widthTwips, heightTwips, minWidthTwips, minHeightTwips);
    form.Show();
}

void ShowFormCentred(Form& form, int widthTwips, int heightTwips)
{
    SizeFormCentred(form, widthTwips, heightTwips);
    form.Show();
}

void SetMainWindow(Form* form)
{
    S().mainWindow = form;
    updateMainWindow();
}

Form* MainWindow()
{
    return S().mainWindow.data();
}

int MainWindowHolds()
{
    removeFrom(S().holders, nullptr);
    return static_cast<int>(S().holders.size());
}

std::vector<Form*> LoadedForms()
{
    std::vector<Form*> out;
    for (auto& p : S().loaded)
        if (p) out.push_back(p.data());
    return out;
}

std::vector<Form*> FormStack()
{
    std::vector<Form*> out;
    for (auto& p : S().stack)
        if (p && !p->isHidden()) out.push_back(p.data());
    return out;
}

Form* FrontForm()
{
    auto st = FormStack();
    return st.empty() ? nullptr : st.back();
}

void EndProgram()
{
    auto& s = S();
    if (s.ending || s.ended) return;
    s.ending = true;
    std::vector<QPointer<Form>> list = s.loaded;
    for (auto i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        Form* f = list[static_cast<std::size_t>(i)].data();
        // A window whose handler fails does not stop the end.
        if (f && f->IsLoaded() && !f->IsUnloading()) Fire([f] { f->Unload(); });
    }
    s.ended = true;
    s.ending = false;
    if (s.exitHook) s.exitHook();
    else QCoreApplication::exit(0);
}

bool ProgramEnded()
{
    return S().ended;
}

bool EndingProgram()
{
    return S().ending;
}

void SetExitHook(std::function<void()> hook)
{
    S().exitHook = std::move(hook);
}

void ResetForms()
{
    auto& s = S();
    if (s.mainWindow) s.mainWindow->setEnabled(true);
    std::vector<QPointer<Form>> all = s.loaded;
    for (auto& p : s.stack) all.push_back(p);
    for (auto& [t, p] : s.instances) all.push_back(p);
    for (auto& p : all) {
        if (!p) continue;
        p->hide();
        p->loaded_ = false;
        p->unloading_ = false;
        p->holdsMain_ = false;
        ForgetFocusState(p.data());
    }
    std::vector<QPointer<Form>> owned;
    for (auto& [t, p] : s.instances)
        if (p) owned.push_back(p);
    s.loaded.clear();
    s.stack.clear();
    s.holders.clear();
    s.instances.clear();
    s.mainWindow = nullptr;
    s.pendingActivation = nullptr;
    s.ending = false;
    s.ended = false;
    s.exitHook = nullptr;
    for (auto& p : owned) delete p.data();
}

Form* FindFormInstance(std::type_index type)
{
    auto it = S().instances.find(type);
    if (it == S().instances.end()) return nullptr;
    if (!it->second) {
        S().instances.erase(it);
        return nullptr;
    }
    return it->second.data();
}

void SetFormInstance(std::type_index type, Form* form)
{
    if (form) S().instances[type] = form;
    else S().instances.erase(type);
}

} // namespace platform
