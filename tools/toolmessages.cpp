// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/toolmessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QTranslator>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace tools
{

namespace
{

// Codeset and modifier do not count, so "C.UTF-8" is as much the C locale as "C".
bool isPosixLocale(const QString &name)
{
    const QString base = name.section(u'.', 0, 0).section(u'@', 0, 0);
    return base == u"C"_qs || base == u"POSIX"_qs;
}

} // namespace

QString messageLocaleName(const QString &language, const QString &all, const QString &messages, const QString &lang)
{
    QString name = u"C"_qs;
    for (const QString *candidate : {&all, &messages, &lang}) {
        if (!candidate->isEmpty()) {
            name = *candidate;
            break;
        }
    }
    // This must come before LANGUAGE is looked at, or a list of languages would override a locale
    // of C.
    if (isPosixLocale(name))
        return u"C"_qs;
    // Only the first entry counts: "ru:en" gives "ru". If it is empty, as in ":en", the locale's
    // own name stays.
    const QString preferred = language.section(u':', 0, 0);
    if (!preferred.isEmpty())
        name = preferred;
    return name.section(u'.', 0, 0).section(u'@', 0, 0);
}

QLocale messageLocale()
{
    const QString name = messageLocaleName(qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
                                           qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG"));
    return name == u"C"_qs ? QLocale::c() : QLocale(name);
}

QStringList translationFolders()
{
    // The application's folder is known only once a QCoreApplication exists, so that must be
    // created first.
    return {QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(BUKVOPLET_INSTALLED_TRANSLATIONS)),
            QString::fromUtf8(BUKVOPLET_BUILT_TRANSLATIONS)};
}

bool installTranslation(QCoreApplication &application, const QString &name, const QLocale &locale)
{
    // The messages are written in English.
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return false;
    for (const QString &folder : translationFolders()) {
        // The application owns a translator that stays installed; one that failed to load is
        // deleted before the next folder is tried.
        auto *translator = new QTranslator(&application);
        if (translator->load(locale, name, u"_"_qs, folder) && QCoreApplication::installTranslator(translator))
            return true;
        delete translator;
    }
    return false;
}

bool printLine(FILE *stream, const QString &line)
{
    QString text = line;
    for (QChar &c : text) {
        // Tabs are control characters too and are replaced; only line feeds pass.
        if (c.category() == QChar::Other_Control && c != u'\n')
            c = QChar::ReplacementCharacter;
    }
    return writeBytes(stream, (text + u'\n').toUtf8());
}

bool writeBytes(FILE *stream, const QByteArray &bytes)
{
    // write() goes past stdio's buffer, so what is held there must leave first to keep the output
    // in order.
    if (std::fflush(stream) != 0)
        return false;
    struct sigaction ignore
    {
    };
    ignore.sa_handler = SIG_IGN;
    struct sigaction oldPipe
    {
    }, oldSize{};
    // With both signals ignored, write() fails with an error instead of the signal ending the
    // process. The handling belongs to the whole process, so the old one is kept and put back
    // after the loop.
    sigaction(SIGPIPE, &ignore, &oldPipe);
    sigaction(SIGXFSZ, &ignore, &oldSize);
    const int descriptor = fileno(stream);
    qsizetype done = 0;
    // A write may take only part: if 4 of 10 bytes go, the next starts at byte 4 with 6 left. An
    // interrupted call is repeated; other errors end the loop.
    while (done < bytes.size()) {
        const ssize_t n = ::write(descriptor, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    sigaction(SIGPIPE, &oldPipe, nullptr);
    sigaction(SIGXFSZ, &oldSize, nullptr);
    return done == bytes.size();
}

} // namespace tools
