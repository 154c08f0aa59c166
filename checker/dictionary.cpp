// SPDX-License-Identifier: GPL-3.0-or-later
#include "checker/dictionary.h"

#include <hunspell.hxx>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace checker
{

namespace
{
// The messages of the content check, one context for the translators.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(ContentCheck)
};
} // namespace

struct Dictionary::Impl
{
    std::unique_ptr<Hunspell> hunspell;
    QByteArray encoding;
    QString base;
};

Dictionary::Dictionary(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{}

// Defined here, where Impl is complete: unique_ptr cannot delete a type that is only declared, as
// it is in the header.
Dictionary::~Dictionary() = default;

std::unique_ptr<Dictionary> Dictionary::open(const QString &base, QString *error)
{
    const QString aff = base + u".aff"_qs;
    const QString dic = base + u".dic"_qs;
    // Looked for first, since Hunspell's constructor reports no failure for a file it cannot open.
    for (const QString &file : {aff, dic}) {
        if (!QFileInfo(file).isFile()) {
            if (error)
                *error = Text::tr("no dictionary file %1").arg(file);
            return nullptr;
        }
    }
    auto impl = std::make_unique<Impl>();
    impl->base = base;
    impl->hunspell = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    // The dictionary's words are in the character set its SET line names.
    impl->encoding = QByteArray(impl->hunspell->get_dic_encoding());
    // Checked once here, so that spells() can build its encoder from the same name without asking
    // again.
    if (!QStringEncoder(impl->encoding.constData()).isValid()) {
        if (error)
            *error = Text::tr("unknown dictionary character set %1").arg(QString::fromLatin1(impl->encoding));
        return nullptr;
    }
    // make_unique cannot reach the private constructor.
    return std::unique_ptr<Dictionary>(new Dictionary(std::move(impl)));
}

QString Dictionary::base() const
{
    return m_impl->base;
}

bool Dictionary::spells(const QString &word) const
{
    QStringEncoder encoder(m_impl->encoding.constData());
    // The type must be spelled out: encode() converts only when its result becomes a QByteArray,
    // and with auto hasError() would be asked too early. A word with a letter the character set
    // lacks counts as misspelt.
    const QByteArray bytes = encoder.encode(word);
    if (encoder.hasError() || bytes.isEmpty())
        return false;
    return m_impl->hunspell->spell(bytes.toStdString());
}

QString normalised(const QString &word)
{
    QString text = word;
    // One letter for one, so length and positions stay: "ёлка" gives "елка". spells() does not do
    // this itself.
    text.replace(u'ё', u'е');
    text.replace(u'Ё', u'Е');
    return text;
}

} // namespace checker
