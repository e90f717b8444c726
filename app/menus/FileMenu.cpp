/*
 * Builds the File menu and hands most items to the main window, which does the creating, opening,
 * saving and closing. The menu itself runs only the properties dialog and the recent-files list.
 * Close and Properties are enabled only while a document is current, and Recent Files only while
 * fileHistory has entries; both are checked each time the menu opens. The recent list is rebuilt
 * from fileHistory whenever its submenu opens.
 */
#include "app/menus/FileMenu.h"

#include "app/core/DialogRunner.h"
#include "app/core/FileHistory.h"
#include "app/dialogs/PropertiesDialog.h"
#include "app/widgets/ShellPictures.h"
#include "app/window/MainWindow.h"
#include "platform/TextExcerpt.h"
#include "programs/documents/StateBase.h"

FileMenu::FileMenu(MainWindow* window) : QMenu(window), m_window(window)
{
    m_new = addMenu(tr("New"));
    m_new->addAction(QIcon(shellPicture(QStringLiteral("state.png"))), tr("Function block program"), this,
                     &FileMenu::newState);
    m_new->addAction(QIcon(shellPicture(QStringLiteral("statechart.png"))), tr("Flow control program"), this,
                     &FileMenu::newStateChart);
    addAction(QIcon(shellPicture(QStringLiteral("fileopen.xpm"))), tr("&Open"), QKeySequence(tr("Ctrl+O", "File|Open")),
              this, &FileMenu::open);
    m_save = addAction(QIcon(shellPicture(QStringLiteral("filesave.xpm"))), tr("&Save"),
                       QKeySequence(tr("Ctrl+S", "File|Save")), this, &FileMenu::save);
    m_saveAs = addAction(tr("Save &As"), QKeySequence(tr("Shift+Ctrl+S", "File|Save As")), this, &FileMenu::saveAs);
    addSeparator();
    m_close = addAction(tr("&Close"), this, &FileMenu::close);
    addSeparator();
    m_properties = addAction(tr("&Properties"), this, &FileMenu::properties);
    addSeparator();
    m_recent = addMenu(tr("Recent Files"));
    addSeparator();
    addAction(tr("E&xit"), QKeySequence(tr("Ctrl+Q", "File|Exit")), this, &FileMenu::quit);
    connect(this, &QMenu::aboutToShow, this, &FileMenu::aboutToShow_Slot);
    connect(this, &QMenu::aboutToHide, this, &FileMenu::aboutToHide_Slot);
    connect(m_recent, &QMenu::aboutToShow, this, &FileMenu::aboutToShowRecent_Slot);
}

void FileMenu::newState()
{
    m_window->newState();
}

void FileMenu::newStateChart()
{
    m_window->newStateChart();
}

void FileMenu::open()
{
    m_window->openFileDialog();
}

void FileMenu::save()
{
    m_window->saveCurrent();
}

void FileMenu::saveAs()
{
    m_window->saveCurrentAs();
}

void FileMenu::close()
{
    if (StateBase* current = m_window->currentState())
        m_window->closeClicked_Slot(current);
}

void FileMenu::properties()
{
    StateBase* current = m_window->currentState();
    if (!current)
        return;
    PropertiesDialog dialog(m_window, current->displayName(), current->info());
    // The info is written only when runDialog returns 1 and the text differs. Confirming unchanged
    // text therefore leaves the document unmodified.
    if (runDialog(dialog) == 1 && dialog.text() != current->info()) {
        current->setInfo(dialog.text());
        current->setModified();
    }
}

void FileMenu::quit()
{
    m_window->close();
}

void FileMenu::aboutToShow_Slot()
{
    m_recent->setEnabled(!fileHistory.isEmpty());
    const bool current = m_window->currentState() != nullptr;
    m_close->setEnabled(current);
    m_properties->setEnabled(current);
}

// Save and Save As are set enabled every time the menu closes, so their shortcuts act while it is
// hidden.
void FileMenu::aboutToHide_Slot()
{
    m_save->setEnabled(true);
    m_saveAs->setEnabled(true);
}

void FileMenu::aboutToShowRecent_Slot()
{
    // Rebuilt from scratch on each opening, so the entries match the history at that moment.
    m_recent->clear();
    // Each action captures its index, not its path, so it opens whatever entry holds that index
    // when clicked.
    for (int i = 0; i < fileHistory.count(); ++i) {
        const FileHistory::Entry entry = fileHistory.at(i);
        const QString icon =
            entry.second == StateBase_t::Program ? QStringLiteral("state.png") : QStringLiteral("statechart.png");
        // Names read from the settings file, shown only as far as a real path goes.
        m_recent->addAction(QIcon(shellPicture(icon)), pathExcerpt(entry.first), this,
                            [this, i] { recentFilesMenuActivated(i); });
    }
}

void FileMenu::recentFilesMenuActivated(int n)
{
    // An index past the end of a history that has since shrunk does nothing. Otherwise the full
    // name is passed to load together with its excerpt.
    if (n < fileHistory.count()) {
        const QString name = fileHistory.at(n).first;
        m_window->load(name, pathExcerpt(name));
    }
}
