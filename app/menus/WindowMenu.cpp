/*
 * Rebuilds the main window's Window menu every time it is about to open. It adds an action to
 * close every document, one to close the current program's dialogs, and a numbered, checkable
 * entry for each open document that brings its tab forward. The entries come from the state
 * manager's list as it is at opening, and each entry carries only its index into that list.
 * windowsMenuActivated reads the list again when an entry is chosen.
 */
#include "app/menus/WindowMenu.h"

#include "app/tabs/CentralWidget.h"
#include "app/tabs/ClockTabBar.h"
#include "app/widgets/ShellPictures.h"
#include "app/window/MainWindow.h"
#include "programs/documents/StateBase.h"
#include "programs/documents/StateManager.h"
#include "programs/editor/DialogView.h"

WindowMenu::WindowMenu(MainWindow* window) : QMenu(window), m_window(window)
{
    connect(this, &QMenu::aboutToShow, this, &WindowMenu::aboutToShow_Slot);
    // Filling the menu once here means its actions exist before it is first shown.
    aboutToShow_Slot();
}

void WindowMenu::closeAllDocuments()
{
    m_window->closeAll();
}

void WindowMenu::closeAllDialogs()
{
    StateBase* current = m_window->currentState();
    if (current && current->kind() == StateBase_t::Program && current->dialogView())
        current->dialogView()->closeAllDialogs();
}

void WindowMenu::windowsMenuActivated(int n)
{
    const QList<StateBase*> documents = m_window->stateManager()->states();
    // The list may have shrunk since the menu was built, so an index past its end does nothing.
    if (n < documents.size())
        m_window->centralArea()->showState(documents.at(n));
}

void WindowMenu::aboutToShow_Slot()
{
    clear();
    QAction* closeDocuments = addAction(QIcon(shellPicture(QStringLiteral("fileclose.png"))), tr("Close All Documents"),
                                        this, &WindowMenu::closeAllDocuments);
    QAction* closeDialogs = addAction(tr("Close All Dialogs"), this, &WindowMenu::closeAllDialogs);
    closeDialogs->setEnabled(false);
    StateBase* current = m_window->currentState();
    // Close All Dialogs is enabled only for a program document whose dialog view holds at least
    // one dialog.
    if (current && current->kind() == StateBase_t::Program && current->dialogView()
        && !current->dialogView()->isEmpty())
        closeDialogs->setEnabled(true);
    const QList<StateBase*> documents = m_window->stateManager()->states();
    if (documents.isEmpty()) {
        closeDocuments->setEnabled(false);
        return;
    }
    addSeparator();
    for (int i = 0; i < documents.size(); ++i) {
        // The leading & makes the one-based number a mnemonic, so the third document reads "&3
        // caption" and pressing 3 picks it.
        QAction* entry = addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(ClockTabBar::captionOf(documents.at(i))),
                                   this, [this, i] { windowsMenuActivated(i); });
        entry->setCheckable(true);
        entry->setChecked(documents.at(i) == current);
    }
}
