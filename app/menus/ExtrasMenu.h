/*
 * Declares the Extras menu. It holds the main window it acts on, the shutdown action, an exclusive
 * action group for the language entries and the messages read from the language list. Accessors
 * expose the shutdown action, the group and the submenu.
 */
#pragma once

#include <QMenu>

#include "app/core/QmReader.h"

class MainWindow;
class QActionGroup;

// Extras: options, robot shutdown and the language choice.
class ExtrasMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ExtrasMenu(MainWindow* window);

    QAction* shutdownAction() const { return m_shutdown; }
    QActionGroup* languageGroup() const { return m_languages; }
    QMenu* languagesMenu() const { return m_languagesMenu; }

public Q_SLOTS:
    void options_Slot();
    void shutdown_Slot();
    void languageChanged_Slot(QAction* action);
    void aboutToShow_Slot();
    void aboutToHide_Slot() { }

private:
    MainWindow* m_window;
    QAction* m_shutdown;
    QActionGroup* m_languages;
    // Stays null when the language list gave no messages, because then no submenu is built.
    QMenu* m_languagesMenu = nullptr;
    QList<QmReader::Message> m_languageMessages;
};
