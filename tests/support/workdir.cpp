// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/workdir.h"

#include "storage/textfile.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Gives a test a temporary folder as the process's current directory, and writes, reads and copies
// files there. The constructor remembers the old directory and moves into the new one; the static
// helpers resolve relative names against whatever directory is current, so they need a living
// WorkDir to stay out of other folders. A helper whose check fails records it with Qt Test and
// returns early, and its caller has to look for that.
WorkDir::WorkDir()
    : m_previous(QDir::currentPath())
{
    // Without a folder of its own a test would write into the build's.
    if (!m_dir.isValid() || !QDir::setCurrent(m_dir.path()))
        qFatal("no temporary working directory: %s", qPrintable(m_dir.errorString()));
}

WorkDir::~WorkDir()
{
    // Goes back before m_dir is destroyed and removes the folder, so the process is not left in a
    // deleted directory.
    QDir::setCurrent(m_previous);
}

void WorkDir::write(const QString &fileName, const QByteArray &bytes)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

void WorkDir::writeText(const QString &fileName, const QString &text)
{
    CHECKED(write(fileName, cp1251(text)));
}

QByteArray WorkDir::read(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WorkDir::exists(const QString &fileName)
{
    return QFile::exists(fileName);
}

QStringList WorkDir::files()
{
    return QDir::current().entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QMap<QString, QByteArray> WorkDir::snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, read(dir.filePath(name)));
    return files;
}

void WorkDir::copyFixture(const QString &fixture, const QString &as)
{
    const QString source = qEnvironmentVariable("BUKVOPLET_TEST_DATA") + u'/' + fixture;
    const QString target = as.isEmpty() ? fixture : as;
    // QFile::copy refuses an existing target, so an earlier copy has to go first.
    QFile::remove(target);
    QVERIFY2(QFile::copy(source, target), qPrintable(source));
    // The copy takes the fixture's permissions along, and a read-only fixture would give a file
    // the test cannot change.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

QString WorkDir::copyFixtureFolder(const QString &fixture, const QString &as)
{
    const QDir source(qEnvironmentVariable("BUKVOPLET_TEST_DATA") + u'/' + fixture);
    // QVERIFY returns no value, so it cannot be used in a function returning QString.
    if (!QTest::qVerify(source.exists() && QDir().mkpath(as), "fixture folder copied", qPrintable(fixture), __FILE__,
                        __LINE__))
        return {};
    for (const QString &name : source.entryList(QDir::Files)) {
        copyFixture(fixture + u'/' + name, as + u'/' + name);
        if (QTest::currentTestFailed())
            return {};
    }
    return QDir::current().absoluteFilePath(as);
}

QByteArray cp1251(const QString &text)
{
    return storage::encode(text);
}
