// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/forms.h"
#include "base/mdlglobal.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <optional>

class Form;

// Owns the shared state, the platform seams and the four windows, and carries
// out the window operations the handlers ask for.
class Application final : public QObject, public Forms
{
    Q_OBJECT

public:
    Application(Clock &clock, RandomGenerator &random, AddressOpener &opener);
    ~Application() override;

    // Program start: load the user selection window (its Load handler runs) and show it.
    void start();
    // Ends the program after any event that leaves no window of it on the screen.
    void watchForProgramEnd();
    // True, and programEnded() emitted once, when no window of the program and
    // no message of it is shown.
    bool checkProgramEnd();

    MdlGlobal &state() override { return m_state; }
    Clock &clock() override { return m_clock; }
    RandomGenerator &random() override { return m_random; }
    AddressOpener &addressOpener() override { return m_opener; }

    Form *touch(FormName name) override;
    bool isLoaded(FormName name) const override;
    void show(FormName name) override;
    void showModal(FormName name) override;
    void hide(FormName name) override;
    void unload(FormName name) override;
    void appendToAnswerLog(const QString &pieces) override;
    void platformActivated(FormName name) override;

    // The loaded window of that name, or null; never loads.
    Form *form(FormName name) const;
    // The text of the answer log; empty when the results window is not loaded.
    QString answerLog() const;

signals:
    void programEnded();

private:
    Form *create(FormName name);
    void becomeActive(FormName name);

    MdlGlobal m_state;
    Clock &m_clock;
    RandomGenerator &m_random;
    AddressOpener &m_opener;
    std::array<QPointer<Form>, 4> m_forms;
    std::optional<FormName> m_active; // the program's active window, as Activate counts it
    bool m_started = false;
    bool m_ended = false;
};
