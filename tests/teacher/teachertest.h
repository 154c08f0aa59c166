// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "base/notice.h"
#include "support/doubles.h"
#include "support/othermachine.h"
#include "support/workdir.h"
#include "teacher/dialogs.h"
#include "teacher/teacherwindow.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QPrinter>
#include <QSettings>
#include <QStringList>

#include <memory>

// Answers the desktop's dialogs as a teacher would have, and keeps what she was asked.
class FakeDialogs final : public teacher::Dialogs
{
public:
    QString folder(QWidget *, const QString &, const QString &) override { return folderAnswer; }
    QString openFile(QWidget *, const QString &, const QString &, const QString &) override { return fileAnswer; }
    QString saveFile(QWidget *, const QString &, const QString &suggested, const QString &) override
    {
        this->suggested.append(suggested);
        return saveAnswer;
    }
    bool print(QWidget *, QPrinter *printer) override
    {
        // "Print to file", as the print dialog offers it; no file named: cancelled.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printAnswer);
        return !printAnswer.isEmpty();
    }
    QString choose(QWidget *, const QString &, const QString &label, const QStringList &items) override
    {
        questions.append(label);
        questions.append(items);
        return items.value(0);
    }
    bool ask(QWidget *, const QString &, const QString &question) override
    {
        questions.append(question);
        return askAnswer;
    }
    QString text(QWidget *, const QString &, const QString &label, const QString &) override
    {
        questions.append(label);
        return textAnswers.isEmpty() ? QString() : textAnswers.takeFirst();
    }

    QString folderAnswer, fileAnswer, saveAnswer, printAnswer;
    bool askAnswer = true;
    QStringList textAnswers;
    QStringList questions;
    QStringList suggested;
};

// Every file under the folder, by its path there, with its bytes.
inline QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files.insert(QDir(folder).relativeFilePath(it.filePath()), WorkDir::read(it.filePath()));
    }
    return files;
}

// The same without the locks, which a change's end may leave to the machine that took one over.
inline QMap<QString, QByteArray> withoutLocks(QMap<QString, QByteArray> files)
{
    files.removeIf([](const auto &file) { return file.key().endsWith(u".lock"_qs); });
    return files;
}

// A shown teacher's window in a fresh working directory, its messages collected.
struct WindowFixture
{
    WindowFixture()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path() + u"/config"_qs);
        notice::setReceiver([this](QWidget *, const QString &text) { notices.append(text); });
        window = std::make_unique<teacher::TeacherWindow>(dialogs, opener);
        window->show();
    }
    ~WindowFixture()
    {
        window.reset();
        notice::setReceiver({});
        // A year's copy is read-only; a test run by a teacher's account could not remove it.
        QDirIterator it(dir.path(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            QFile::setPermissions(it.next(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    WorkDir dir;
    FakeDialogs dialogs;
    FakeOpener opener;
    QStringList notices;
    std::unique_ptr<teacher::TeacherWindow> window;
};
