// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct MdlGlobal;
class Clock;
class RandomGenerator;
class AddressOpener;
class Form;

enum class FormName
{
    UsersForm, // user selection
    MainForm,  // topic selection
    FormTest,  // the test
    Result,    // results, modal at the end of a test
};

// How a window reaches the others, the shared state and the platform. The
// application object implements it; windows never include one another.
class Forms
{
public:
    virtual MdlGlobal &state() = 0;
    virtual Clock &clock() = 0;
    virtual RandomGenerator &random() = 0;
    virtual AddressOpener &addressOpener() = 0;

    // Reaching a window that is not loaded loads it, hidden.
    virtual Form *touch(FormName name) = 0;
    virtual bool isLoaded(FormName name) const = 0;
    // Loads if needed, puts it on the screen and makes it the active window.
    virtual void show(FormName name) = 0;
    // As show, but returns only once the window has been hidden or unloaded.
    virtual void showModal(FormName name) = 0;
    virtual void hide(FormName name) = 0;
    // Runs the window's Unload handler, then discards it; a request made while
    // the window is already unloading has no effect.
    virtual void unload(FormName name) = 0;

    // The answer log is the text of the results window; appending loads it, hidden.
    virtual void appendToAnswerLog(const QString &pieces) = 0;

    // The window system made this window active (a click, a switch back from
    // another application); the window flow decides whether that is an Activate.
    virtual void platformActivated(FormName name) = 0;

protected:
    ~Forms() = default;
};
