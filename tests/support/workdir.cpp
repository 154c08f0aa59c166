// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/workdir.h"

#include "storage/textfile.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Gives a test a temporary folder as its current directory and returns to the previous one at the
// end, along with helpers to write, read and look for files by relative name. The helpers are
// static and act on whatever directory is current, so a WorkDir has to be alive when they are
// used.
WorkDir::WorkDir()
    : m_previous(QDir::currentPath())
{
    QVERIFY2(m_dir.isValid(), "no temporary directory");
    QDir::setCurrent(m_dir.path());
}

WorkDir::~WorkDir()
{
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
    write(fileName, cp1251(text));
}

QByteArray WorkDir::read(const QString &fileName)
{
    QFile file(fileName);
    // A missing file reads as empty; use exists() to tell the two apart.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool WorkDir::exists(const QString &fileName)
{
    return QFile::exists(fileName);
}

void WorkDir::copyFixture(const QString &fixture, const QString &as)
{
    const QString source = qEnvironmentVariable("BUKVOPLET_TEST_DATA") + u'/' + fixture;
    const QString target = as.isEmpty() ? fixture : as;
    // QFile::copy refuses to overwrite, so an earlier copy has to go first.
    QFile::remove(target);
    QVERIFY2(QFile::copy(source, target), qPrintable(source));
    // The copy takes over the fixture's permissions, and a read-only one could not be changed by
    // the test.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

QByteArray cp1251(const QString &text)
{
    return storage::encode(text);
}
