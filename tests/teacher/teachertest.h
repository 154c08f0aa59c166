// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/workdir.h"
#include "teacher/dialogs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QPrinter>
#include <QStringList>

// Answers the desktop's dialogs as a teacher would have, and keeps what she was asked.
class FakeDialogs final : public teacher::Dialogs
{
public:
    QString folder(QWidget *, const QString &, const QString &) override { return folderAnswer; }
    QString openFile(QWidget *, const QString &, const QString &, const QString &) override { return fileAnswer; }
    QString saveFile(QWidget *, const QString &, const QString &, const QString &) override { return saveAnswer; }
    bool print(QWidget *, QPrinter *) override { return false; }
    QString choose(QWidget *, const QString &, const QString &, const QStringList &items) override
    {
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

    QString folderAnswer, fileAnswer, saveAnswer;
    bool askAnswer = true;
    QStringList textAnswers;
    QStringList questions;
};

// A copy of a fixture folder of tests/data, in the working directory under its own name.
inline QString copyFolder(const QString &fixture, const QString &as)
{
    QDir().mkdir(as);
    QDirIterator it(qEnvironmentVariable("BUKVOPLET_TEST_DATA") + u'/' + fixture, QDir::Files);
    while (it.hasNext()) {
        it.next();
        QFile::copy(it.filePath(), as + u'/' + it.fileName());
        QFile::setPermissions(as + u'/' + it.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    }
    return QDir::current().absoluteFilePath(as);
}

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
