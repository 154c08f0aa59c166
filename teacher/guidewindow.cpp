// SPDX-License-Identifier: GPL-3.0-or-later
#include "teacher/guidewindow.h"

#include "base/platform.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace teacher
{

// Shows the guide from a local file in a text browser and sorts the links clicked in it: local and
// relative ones load in the same browser, others go to the opener. The opener is held by
// reference, so it must outlive the window.
QString GuideWindow::title()
{
    return tr("Teacher's guide");
}

GuideWindow::GuideWindow(const QString &guide, AddressOpener &opener, QWidget *parent)
    : QDialog(parent)
    , m_opener(opener)
    , m_browser(new QTextBrowser(this))
{
    setObjectName(u"guideWindow"_qs);
    setWindowTitle(title());
    m_browser->setObjectName(u"guideBrowser"_qs);
    // With this off the browser follows no link by itself; the anchorClicked handler below decides
    // for each one.
    m_browser->setOpenLinks(false);
    m_browser->setSource(QUrl::fromLocalFile(guide));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Close"));
    buttons->button(QDialogButtonBox::Close)->setObjectName(u"closeGuideButton"_qs);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    layout->addWidget(buttons);
    resize(760, 560);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // Links are resolved against the page now shown, not the first one: "#words" leads to that
    // place in the current page.
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        // A place in the guide stays here; the rest of the world is the desktop's.
        if (url.isLocalFile() || url.isRelative() || url.scheme().isEmpty())
            m_browser->setSource(m_browser->source().resolved(url));
        else
            m_opener.open(url);
    });
}

} // namespace teacher
