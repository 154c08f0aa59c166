// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/application.h"
#include "base/form.h"
#include "base/mdlglobal.h"
#include "base/notice.h"
#include "support/doubles.h"
#include "support/workdir.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

#include <memory>

// One test case's trainer: a fresh working directory, the application with
// its doubles, and the messages the windows would have shown.
struct TrainerFixture
{
    TrainerFixture()
    {
        notice::setReceiver([this](QWidget *window, const QString &text) {
            notices.append(text);
            noticeWindows.append(window);
        });
    }
    ~TrainerFixture()
    {
        notice::setReceiver({});
        app.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Form *form(FormName name) const { return app->form(name); }
    template <typename T> T *child(FormName name, const char *objectName) const
    {
        Form *f = form(name);
        return f ? f->findChild<T *>(QLatin1String(objectName)) : nullptr;
    }
    // A click on an enabled button; a disabled one fails the test.
    void click(FormName name, const char *button)
    {
        auto *b = child<QPushButton>(name, button);
        QVERIFY2(b && b->isEnabled(), button);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The end of a test: the test window up, then the outcome set (its activation
    // resets the score), then the results shown modally with `inside` run within.
    // Returns once the results window has gone, even when a check inside failed.
    void endTest(const std::function<void(MdlGlobal &)> &outcome, const std::function<void()> &inside)
    {
        app->show(FormName::FormTest);
        outcome(app->state());
        bool ran = false;
        QTimer::singleShot(0, app.get(), [&] {
            ran = true;
            inside();
            if (app->isLoaded(FormName::Result))
                app->unload(FormName::Result);
        });
        app->showModal(FormName::Result);
        QVERIFY(ran);
    }
    QStringList entries(FormName name) const
    {
        QStringList texts;
        if (auto *list = child<QListWidget>(name, "List1")) {
            for (int i = 0; i < list->count(); ++i)
                texts.append(list->item(i)->text());
        }
        return texts;
    }
    // The selected entry's position, or -1 when none is selected.
    int selectedRow(FormName name) const
    {
        auto *list = child<QListWidget>(name, "List1");
        const QList<QListWidgetItem *> selected = list->selectedItems();
        return selected.isEmpty() ? -1 : list->row(selected.first());
    }
    MdlGlobal &state() { return app->state(); }

    WorkDir dir;
    FakeClock clock;
    FakeRandom random;
    FakeOpener opener;
    std::unique_ptr<Application> app = std::make_unique<Application>(clock, random, opener);
    QStringList notices;
    QList<QWidget *> noticeWindows;
};
