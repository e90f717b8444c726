/*
 * Builds the Extras menu: an options dialog for the current document, a robot shutdown behind a
 * confirmation, and a submenu of languages read from languages.qm in the translations folder. The
 * shutdown item is enabled only while comCenter exists and reports a connection, checked each time
 * the menu opens. Choosing a language checks that its file exists, stores its code in the language
 * setting and asks for a restart; nothing is reloaded while running.
 */
#include "app/menus/ExtrasMenu.h"

#include "app/core/AppGlobals.h"
#include "app/core/DialogRunner.h"
#include "app/core/Settings.h"
#include "app/options/Options.h"
#include "app/window/MainWindow.h"
#include "platform/TextExcerpt.h"
#include "robot/link/ComCenter.h"

#include <QActionGroup>
#include <QFileInfo>
#include <QMap>

ExtrasMenu::ExtrasMenu(MainWindow* window) : QMenu(window), m_window(window), m_languages(new QActionGroup(this))
{
    m_languages->setObjectName(QStringLiteral("language actions"));
    m_languages->setExclusive(true);
    m_languageMessages = QmReader::readFile(translationsDir + QStringLiteral("/languages.qm"));
    QMap<QString, QString> byName;
    // Keyed by translation, so the submenu is sorted by shown name. Messages sharing a translation
    // collapse into one entry, and the later source text wins.
    for (const QmReader::Message& message : std::as_const(m_languageMessages))
        byName.insert(message.translation, message.sourceText);
    addAction(tr("Options"), this, &ExtrasMenu::options_Slot);
    m_shutdown = addAction(tr("Shutdown Kelmaris"), this, &ExtrasMenu::shutdown_Slot);
    // With no messages read, no submenu is made and m_languagesMenu stays null.
    if (!m_languageMessages.isEmpty()) {
        m_languagesMenu = addMenu(tr("Languages"));
        for (auto it = byName.cbegin(); it != byName.cend(); ++it) {
            // Entries whose translation is empty would give a blank menu item, so they are
            // skipped.
            if (it.key().isEmpty())
                continue;
            // The list file's names, shown only as far as their start.
            QAction* entry = m_languagesMenu->addAction(textExcerpt(it.key()));
            entry->setObjectName(QStringLiteral("str action"));
            entry->setData(it.value());
            entry->setCheckable(true);
            // The setting may hold a locale's name ("de_DE"), kept by the first start on such a desktop.
            entry->setChecked(it.value() == languageCode(language));
            m_languages->addAction(entry);
        }
    }
    connect(m_languages, &QActionGroup::triggered, this, &ExtrasMenu::languageChanged_Slot);
    connect(this, &QMenu::aboutToShow, this, &ExtrasMenu::aboutToShow_Slot);
}

void ExtrasMenu::options_Slot()
{
    Options dialog(m_window, m_window->currentState());
    runDialog(dialog);
}

void ExtrasMenu::shutdown_Slot()
{
    const int answer = ShellServices::current().messageBox(
        m_window, ShellServices::Warning, applicationTitle, tr("Do you realy want to shutdown Kelmaris?"),
        QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Yes)
        return;
    // Programs are stopped before the robot is told to shut down. comCenter is checked because it
    // may be null.
    m_window->stopAll();
    if (comCenter)
        comCenter->setShutdown();
}

void ExtrasMenu::languageChanged_Slot(QAction* action)
{
    const QString code = action->data().toString();
    const QString path = translationsDir + QLatin1Char('/') + code + QStringLiteral(".qm");
    // "en" is accepted even without a file. Any other code needs its file in the translations
    // folder: for code "fr", that is translationsDir + "/fr.qm".
    if (QFileInfo::exists(path) || code == QLatin1String("en")) {
        language = code;
        ShellServices::current().messageBox(m_window, ShellServices::Information, applicationTitle,
                                            tr("Restart the application to let the new settings take effect."));
        return;
    }
    // The code comes from the list file: the message shows only its start.
    const QString shownPath = translationsDir + QLatin1Char('/') + textExcerpt(code) + QStringLiteral(".qm");
    ShellServices::current().messageBox(this, ShellServices::Warning, applicationTitle,
                                        tr("Translationfile %1 not found.", "%1:filename").arg(shownPath));
}

void ExtrasMenu::aboutToShow_Slot()
{
    // Refreshed on each opening, so the item follows the link state at that moment.
    m_shutdown->setEnabled(comCenter && comCenter->isConnected());
}
