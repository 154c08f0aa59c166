// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "support/checked.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A fresh temporary working directory for one test case; the previous one is
// restored when it goes.
class WorkDir
{
public:
    WorkDir();
    ~WorkDir();
    WorkDir(const WorkDir &) = delete;
    WorkDir &operator=(const WorkDir &) = delete;

    QString path() const { return m_dir.path(); }

    static void write(const QString &fileName, const QByteArray &bytes);
    // Texts are written as the program writes them: Windows-1251.
    static void writeText(const QString &fileName, const QString &text);
    static QByteArray read(const QString &fileName);
    static bool exists(const QString &fileName);
    // The names of the working directory's files, hidden and special ones too, by name.
    static QStringList files();
    // Every file of the folder (hidden ones too, not those below it) with its
    // bytes, to show that nothing there changed.
    static QMap<QString, QByteArray> snapshot(const QString &folder = QStringLiteral("."));
    // Copies a fixture from tests/data into the working directory.
    static void copyFixture(const QString &fixture, const QString &as = {});
    // Copies the files of a fixture folder into the folder `as` of the working
    // directory, made where missing; returns its absolute path, empty on a failure.
    static QString copyFixtureFolder(const QString &fixture, const QString &as);

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// Windows-1251 bytes of a text, for expected file contents.
QByteArray cp1251(const QString &text);
