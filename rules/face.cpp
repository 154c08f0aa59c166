// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/face.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace design
{

namespace
{
bool designFaceThere = false;
// The embedded stand-in's family, empty where the build has none.
QString embeddedFamily;
// The family the design face is asked for by: the embedded or the system's face
// itself where the system has no face of the design's name.
QString askedFamily;
} // namespace

void loadFonts()
{
    static bool loaded = false;
    if (loaded)
        return;
    loaded = true;
    // A substitute is used only where the system has no face of that name, so
    // there is no need to scan the installed faces for it first.
    QString family;
    for (const char *file : {":/fonts/ComicRelief-Regular.ttf", ":/fonts/ComicRelief-Bold.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        if (id >= 0 && family.isEmpty())
            family = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    embeddedFamily = family;
    // Without either, fontconfig answers with whatever face it likes best, on
    // Debian a calligraphic italic that a child can hardly read: the system's
    // plain face reads well. Only then are the installed faces looked through.
    designFaceThere = !family.isEmpty() || QFontDatabase::hasFamily(QString::fromLatin1(FaceName));
    if (!designFaceThere)
        family = QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family();
    if (!family.isEmpty()) {
        QFont::insertSubstitution(QString::fromLatin1(FaceName), family);
        // By its own name a face's fallback list is made only once it lacks a glyph.
        if (QFontDatabase::styles(QString::fromLatin1(FaceName)).isEmpty())
            askedFamily = family;
    }
}

QFont font(qreal points, bool bold)
{
    QFont f(askedFamily.isEmpty() ? QString::fromLatin1(FaceName) : askedFamily);
    f.setPointSizeF(points);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setItalic(false);
    f.setUnderline(false);
    f.setStrikeOut(false);
    return f;
}

QString embeddedFaceFamily()
{
    loadFonts();
    return embeddedFamily;
}

bool hasDesignFace()
{
    loadFonts();
    return designFaceThere;
}

} // namespace design
