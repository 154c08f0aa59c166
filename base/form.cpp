// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/form.h"

#include "base/design.h"

#include <QCloseEvent>

Form::Form(Forms &forms, FormName name)
    : m_forms(forms)
    , m_name(name)
{}

MdlGlobal &Form::state() const
{
    return m_forms.state();
}

void Form::setDesign(const QString &caption, int widthTwips, int heightTwips, Frame frame)
{
    m_frame = frame;
    setWindowTitle(caption);
    if (frame == Frame::Sizable) {
        // Sizable like any main window; the controls keep their places.
        setWindowFlags(Qt::Window);
        resize(design::px(widthTwips), design::px(heightTwips));
        setWindowIcon(design::programIcon());
    } else {
        // A utility window stays off the taskbar whichever window it is shown over;
        // a title and nothing else: no system menu, no buttons.
        setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setFixedSize(design::px(widthTwips), design::px(heightTwips));
    }
    design::setBackground(this, design::Navy);
}

void Form::closeEvent(QCloseEvent *event)
{
    // The close box unloads the window; a window without one refuses any other
    // request to close (Alt+F4 and the like).
    event->ignore();
    if (m_frame == Frame::Sizable)
        m_forms.unload(m_name);
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        emit hidden();
}

bool Form::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        m_forms.platformActivated(m_name);
    return QWidget::event(event);
}
