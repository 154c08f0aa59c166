// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace teacher
{

// The desktop's standard dialogs, behind one small interface so that a test
// answers them in place of a teacher. An empty answer is a cancelled dialog.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual QString folder(QWidget *parent, const QString &caption, const QString &start) = 0;
    virtual QString openFile(QWidget *parent, const QString &caption, const QString &start, const QString &filter) = 0;
    virtual QString saveFile(QWidget *parent, const QString &caption, const QString &suggested,
                             const QString &filter) = 0;
    // False when the teacher cancels; the printer is set up as chosen.
    virtual bool print(QWidget *parent, QPrinter *printer) = 0;
    virtual QString choose(QWidget *parent, const QString &caption, const QString &label,
                           const QStringList &items) = 0;
    // True when the teacher answers "yes".
    virtual bool ask(QWidget *parent, const QString &caption, const QString &question) = 0;
    // A line of text the teacher types, starting from `start`.
    virtual QString text(QWidget *parent, const QString &caption, const QString &label, const QString &start) = 0;
};

class DesktopDialogs final : public Dialogs
{
public:
    QString folder(QWidget *parent, const QString &caption, const QString &start) override;
    QString openFile(QWidget *parent, const QString &caption, const QString &start, const QString &filter) override;
    QString saveFile(QWidget *parent, const QString &caption, const QString &suggested, const QString &filter) override;
    bool print(QWidget *parent, QPrinter *printer) override;
    QString choose(QWidget *parent, const QString &caption, const QString &label, const QStringList &items) override;
    bool ask(QWidget *parent, const QString &caption, const QString &question) override;
    QString text(QWidget *parent, const QString &caption, const QString &label, const QString &start) override;
};

} // namespace teacher
