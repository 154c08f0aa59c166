// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/forms.h"

#include <QWidget>

struct MdlGlobal;

// A top-level window of the program with the life the window flow expects:
// load, activate and unload handlers, a close box that unloads it.
class Form : public QWidget
{
    Q_OBJECT

public:
    enum class Frame
    {
        Sizable,      // title bar, system menu, minimise, maximise, close; taskbar entry; centred
        FixedNoClose, // single fixed frame, no buttons at all; placed by the system
    };

    Form(Forms &forms, FormName name);

    FormName formName() const { return m_name; }
    bool isUnloading() const { return m_unloading; }
    bool opensCentred() const { return m_frame == Frame::Sizable; }

    // The window's event handlers; the default handles nothing.
    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onUnload() {}

signals:
    void hidden();

protected:
    // Caption, inner size in twips, frame, navy background and the program icon.
    void setDesign(const QString &caption, int widthTwips, int heightTwips, Frame frame);

    Forms &forms() const { return m_forms; }
    MdlGlobal &state() const;

    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool event(QEvent *event) override;

private:
    friend class Application;
    void markUnloading() { m_unloading = true; }

    Forms &m_forms;
    const FormName m_name;
    Frame m_frame = Frame::Sizable;
    bool m_unloading = false;
};
