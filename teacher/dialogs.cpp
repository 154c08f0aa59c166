// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>

namespace teacher
{

// Answers each question of the Dialogs interface with one of Qt's standard modal dialogs, so a
// call returns only when the teacher has closed it. A cancelled dialog becomes an empty string or
// false.
QString DesktopDialogs::folder(QWidget *parent, const QString &caption, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, caption, start);
}

QString DesktopDialogs::openFile(QWidget *parent, const QString &caption, const QString &start, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, start, filter);
}

QString DesktopDialogs::saveFile(QWidget *parent, const QString &caption, const QString &suggested,
                                 const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

bool DesktopDialogs::print(QWidget *parent, QPrinter *printer)
{
    // The dialog works on the caller's printer, which carries the chosen settings afterwards.
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

QString DesktopDialogs::choose(QWidget *parent, const QString &caption, const QString &label, const QStringList &items)
{
    bool ok = false;
    // The first item is preselected and the box is not editable, so the answer is one of the
    // items.
    const QString item = QInputDialog::getItem(parent, caption, label, items, 0, false, &ok);
    // A cancelled getItem() still returns the preselected item; only ok tells the two apart.
    return ok ? item : QString();
}

bool DesktopDialogs::ask(QWidget *parent, const QString &caption, const QString &question)
{
    // "No" is the default button, so a hasty Enter does not agree.
    return QMessageBox::question(parent, caption, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

QString DesktopDialogs::text(QWidget *parent, const QString &caption, const QString &label, const QString &start)
{
    bool ok = false;
    const QString typed = QInputDialog::getText(parent, caption, label, QLineEdit::Normal, start, &ok);
    // OK on an emptied field gives an empty string as well, which a caller testing isEmpty() takes
    // for a cancel.
    return ok ? typed : QString();
}

} // namespace teacher
