// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application.h"

#include "base/design.h"
#include "base/form.h"
#include "choice/mainform.h"
#include "choice/usersform.h"
#include "quiz/formtest.h"
#include "results/result.h"
#include "storage/workingfolder.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QScreen>
#include <QWindow>

namespace
{
constexpr std::size_t slot(FormName name)
{
    return static_cast<std::size_t>(name);
}
} // namespace

Application::Application(Clock &clock, RandomGenerator &random, AddressOpener &opener)
    : m_clock(clock)
    , m_random(random)
    , m_opener(opener)
{
    design::loadFonts();
}

Application::~Application()
{
    for (QPointer<Form> &form : m_forms)
        delete form.data();
}

Form *Application::create(FormName name)
{
    switch (name) {
    case FormName::UsersForm:
        return new UsersForm(*this);
    case FormName::MainForm:
        return new MainForm(*this);
    case FormName::FormTest:
        return new FormTest(*this);
    case FormName::Result:
        return new Result(*this);
    }
    return nullptr;
}

void Application::start()
{
    m_started = true;
    touch(FormName::UsersForm);
    show(FormName::UsersForm);
}

void Application::watchForProgramEnd()
{
    // Quit-on-last-window-closed would also fire between the unload and the
    // show of a passage from one window to the next; this check runs only
    // once an event has been handled to its end.
    QApplication::setQuitOnLastWindowClosed(false);
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &Application::checkProgramEnd);
}

bool Application::checkProgramEnd()
{
    if (!m_started || m_ended)
        return m_ended;
    // A message box counts as a window: its own loop runs this check too, and
    // may do so before the first window is shown or between two of them.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        const auto *form = qobject_cast<Form *>(window);
        const Qt::WindowType type = window->windowType();
        if (window->isVisible() && !(form && form->isUnloading()) && type != Qt::ToolTip && type != Qt::Popup)
            return false;
    }
    m_ended = true;
    emit programEnded();
    return true;
}

Form *Application::form(FormName name) const
{
    return m_forms[slot(name)].data();
}

bool Application::isLoaded(FormName name) const
{
    return form(name) != nullptr;
}

Form *Application::touch(FormName name)
{
    if (Form *loaded = form(name))
        return loaded;
    // A window's Load reads the folder's files: where the share came back
    // since the last window, the folder is entered again first.
    storage::reachWorkingFolder();
    Form *created = create(name);
    m_forms[slot(name)] = created;
    created->onLoad();
    return created;
}

void Application::show(FormName name)
{
    Form *f = touch(name);
    if (!f->isVisible()) {
        if (f->opensCentred() && !f->testAttribute(Qt::WA_Moved)) {
            const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
            QRect frame(QPoint(), f->size());
            frame.moveCenter(screen.center());
            f->move(frame.topLeft());
        }
        f->show();
    }
    f->raise();
    f->activateWindow();
    becomeActive(name);
}

void Application::showModal(FormName name)
{
    Form *f = touch(name);
    QPointer<Form> guard(f);
    // Modal over the test window, and only while it is shown: the window itself
    // lives on hidden between tests and must not be owned by the test window.
    f->setWindowModality(Qt::ApplicationModal);
    if (Form *owner = form(FormName::FormTest); owner && owner->isVisible()) {
        f->winId();
        if (f->windowHandle() && owner->windowHandle())
            f->windowHandle()->setTransientParent(owner->windowHandle());
    }
    QEventLoop loop;
    connect(f, &Form::hidden, &loop, &QEventLoop::quit);
    connect(f, &QObject::destroyed, &loop, &QEventLoop::quit);
    show(name);
    if (f->isVisible())
        loop.exec(QEventLoop::DialogExec);
    if (guard && !guard->isVisible()) {
        guard->setWindowModality(Qt::NonModal);
        if (guard->windowHandle())
            guard->windowHandle()->setTransientParent(nullptr);
    }
}

void Application::hide(FormName name)
{
    if (Form *f = form(name))
        f->hide();
    if (m_active == name)
        m_active.reset();
}

void Application::unload(FormName name)
{
    Form *f = form(name);
    if (!f || f->isUnloading())
        return;
    f->markUnloading();
    f->onUnload();
    m_forms[slot(name)] = nullptr;
    if (m_active == name)
        m_active.reset();
    f->hide();
    // One of the window's own handlers may still be running (the test's last
    // tick waits in the modal display that "ОК" ends): discard it once that returns.
    f->deleteLater();
}

void Application::appendToAnswerLog(const QString &pieces)
{
    static_cast<Result *>(touch(FormName::Result))->appendToLog(pieces);
}

QString Application::answerLog() const
{
    const auto *result = static_cast<Result *>(form(FormName::Result));
    return result ? result->log() : QString();
}

void Application::platformActivated(FormName name)
{
    // A switch to another application and back is no Activate; nor is a click
    // on a window that a modal window blocks.
    Form *f = form(name);
    if (!f || f->isUnloading() || !f->isVisible())
        return;
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != f)
        return;
    becomeActive(name);
}

void Application::becomeActive(FormName name)
{
    if (m_active == name)
        return;
    m_active = name;
    if (Form *f = form(name)) {
        // The topic window reads the scores anew on every Activate.
        storage::reachWorkingFolder();
        f->onActivate();
    }
}
