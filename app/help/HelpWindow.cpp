/*
 * Shows help pages in one shared browser window, made on first use and made again after it has
 * been deleted. pageFor tries the given language, then its language code, then English, and
 * showContext loads the page it finds or a notice that the pages are missing.
 */
#include "app/help/HelpWindow.h"

#include "app/core/AppGlobals.h"
#include "app/core/Settings.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window), m_browser(new QTextBrowser(this))
{
    setWindowTitle(applicationTitle + QStringLiteral(" - ") + tr("Help"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    m_browser->setOpenLinks(true);
    // Closing the help window does not quit the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(700, 600);
}

HelpWindow* HelpWindow::instance()
{
    // QPointer becomes null when the window is destroyed, so the next call creates a new one.
    static QPointer<HelpWindow> window;
    if (!window)
        window = new HelpWindow;
    return window;
}

QString HelpWindow::pageFor(int contextId, const QString& language)
{
    // A locale's name ("de_DE") finds the pages of its language ("de").
    for (const QString& lang : {language, languageCode(language), QStringLiteral("en")}) {
        // The working folder is never changed.
        const QString folder = findDataFolder(QStringLiteral("doc/") + lang, QStringLiteral("index.html"));
        if (folder.isEmpty())
            continue;
        const QString page = folder + QStringLiteral("/%1.html").arg(contextId);
        // Context 0, or a context without its own page, opens the index of the first language that
        // has pages.
        if (contextId != 0 && QFileInfo::exists(page))
            return page;
        return folder + QStringLiteral("/index.html");
    }
    // Empty when none of the three folders is found.
    return QString();
}

void HelpWindow::showContext(int contextId, const QString& language)
{
    const QString page = pageFor(contextId, language);
    if (page.isEmpty())
        m_browser->setHtml(tr("<p>The help pages are not installed.</p>"));
    else
        m_browser->setSource(QUrl::fromLocalFile(page));
    show();
    raise();
}
