/*
 * Builds the Help menu: context help on F1, the contents, the about box, and the robot info
 * dialog, which is enabled only while comCenter exists and has at least one connection.
 */
#include "app/menus/HelpMenu.h"

#include "app/core/AppGlobals.h"
#include "app/core/DialogRunner.h"
#include "app/dialogs/AboutDialog.h"
#include "app/window/MainWindow.h"
#include "robot/link/ComCenter.h"
#include "robot/link/widgets/InfoDialog.h"

HelpMenu::HelpMenu(MainWindow* window) : QMenu(window), m_window(window)
{
    QAction* dynamic =
        addAction(tr("Dynamic Help"), QKeySequence(tr("F1", "Help|Dynamic Help")), this, &HelpMenu::helpDynamic_Slot);
    // Application-wide context, and added to the window as well, so F1 fires in any of the
    // application's windows and with the menu closed.
    dynamic->setShortcutContext(Qt::ApplicationShortcut);
    window->addAction(dynamic);
    addSeparator();
    addAction(tr("Contents"), this, &HelpMenu::helpContents_Slot);
    addSeparator();
    addAction(tr("About"), this, &HelpMenu::about_Slot);
    addSeparator();
    m_info = addAction(tr("Info"), this, &HelpMenu::info_Slot);
    connect(this, &QMenu::aboutToShow, this, &HelpMenu::aboutToShow_Slot);
}

void HelpMenu::helpDynamic_Slot()
{
    m_window->help();
}

void HelpMenu::helpContents_Slot()
{
    // Clears the id that ToolButton sets on hover before calling help(), so no block's page is
    // chosen from here.
    helpContextId = 0;
    m_window->help();
}

void HelpMenu::about_Slot()
{
    AboutDialog dialog(m_window);
    runDialog(dialog);
}

void HelpMenu::info_Slot()
{
    InfoDialog dialog(m_window);
    runDialog(dialog);
}

void HelpMenu::aboutToShow_Slot()
{
    m_info->setEnabled(comCenter && comCenter->connectionCount() != 0);
}
