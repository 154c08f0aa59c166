// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class AddressOpener;
class QTextBrowser;

namespace teacher
{

// The teacher's guide inside the program, so that it opens whatever browser
// the machine has or lacks; an address outside the guide goes to the desktop.
class GuideWindow : public QDialog
{
    Q_OBJECT

public:
    GuideWindow(const QString &guide, AddressOpener &opener, QWidget *parent = nullptr);

    // Its title, which the menu entry that opens it bears too.
    static QString title();

    QTextBrowser *browser() const { return m_browser; }

private:
    AddressOpener &m_opener;
    QTextBrowser *m_browser;
};

} // namespace teacher
