/*
 * Builds the shell's process-wide objects in a fixed order and tears them down once. createShell
 * installs the services, picks the font, makes the robot link and its camera, reads the settings
 * and installs the translations before the key filter and main window exist, then places and shows
 * the window and opens the command line's file. shutdown undoes this after the loop, at most once.
 */
#include "app/core/ShellStartup.h"

#include "app/core/AppGlobals.h"
#include "app/core/AppShellServices.h"
#include "app/core/FileHistory.h"
#include "app/core/Settings.h"
#include "app/help/HelpWindow.h"
#include "app/kinds/BlockKinds.h"
#include "app/widgets/KeyFilter.h"
#include "app/window/MainWindow.h"
#include "platform/LogCategories.h"
#include "platform/TextExcerpt.h"
#include "programs/engine/StateProcessor.h"
#include "robot/link/ComCenter.h"
#include "vision/blocks/camera/CameraCenter.h"
#include "vision/blocks/camera/RobotCamera.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>

ShellStartup::ShellStartup() : m_services(new AppShellServices)
{
}

ShellStartup::~ShellStartup()
{
    // Uses the default ending, so a shell that was never shut down explicitly still writes its
    // settings and frees its objects here.
    shutdown();
    delete m_services;
}

void ShellStartup::chooseApplicationFont()
{
    const QStringList families = QFontDatabase::families();
    const int pointSize = QApplication::font().pointSize();
    if (families.contains(QStringLiteral("Tahoma"))) {
        qWarning("Tahoma found");
        applicationFontFamily = QStringLiteral("Tahoma");
    } else if (families.contains(QStringLiteral("Arial"))) {
        qWarning("Arial found");
        applicationFontFamily = QStringLiteral("Arial");
    } else {
        qWarning("Using Helvetica");
        applicationFontFamily = QStringLiteral("helvetica");
    }
    QApplication::setFont(QFont(applicationFontFamily, pointSize));
}

QString ShellStartup::chooseLanguage(const QString& localeName, QTranslator& translator)
{
    // A setting or locale of "en" loads nothing; otherwise the setting wins over the locale. With
    // no setting and locale "de_DE", de_DE is loaded (QTranslator may find de.qm), stored as the
    // setting and returned. A failed load, as for a locale like "en_US", stores "en", so later
    // starts skip the attempt.
    if (localeName == QLatin1String("en") || language == QLatin1String("en"))
        return QString();
    const QString wanted = language.isEmpty() ? localeName : language;
    if (translator.load(wanted, translationsDir)) {
        if (language.isEmpty())
            language = localeName;
        return wanted;
    }
    language = QStringLiteral("en");
    return QString();
}

bool ShellStartup::loadQtCatalogue(const QString& loaded, QTranslator& translator)
{
    // Shortened as the program's own catalogue is: "qtbase_de_DE" finds qtbase_de.qm.
    return !loaded.isEmpty()
        && translator.load(QStringLiteral("qtbase_") + loaded, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void ShellStartup::createShell(const CommandLine& line)
{
    ShellServices::install(m_services);
    chooseApplicationFont();
    comCenter = new ComCenter;
    // The camera is built on the link's connection and owned here; the link only gets a pointer,
    // so shutdown detaches it before destroying it.
    m_robotCamera = std::make_unique<RobotCamera>(*comCenter->com(), CameraCenter::current());
    comCenter->setCamera(m_robotCamera.get());
    // The sender looks up the global link on every call and does nothing once it is null.
    CameraCenter::current().setParameterSender([] {
        if (comCenter)
            comCenter->applyCameraParameters();
    });
    // Before the language choice, which reads the language setting, and before the window's
    // geometry is applied from the settings.
    readSettings(*comCenter, fileHistory);
    const QString loaded = chooseLanguage(QLocale::system().name(), m_languageTranslator);
    if (!loaded.isEmpty())
        QApplication::installTranslator(&m_languageTranslator);
    if (loadQtCatalogue(loaded, m_qtTranslator))
        QApplication::installTranslator(&m_qtTranslator);
    interfaceLanguage = loaded.isEmpty() ? QStringLiteral("en") : loaded;
    qCDebug(lcShell) << "language" << textExcerpt(language) << "translations" << translationsDir << "Qt catalogue"
                     << m_qtTranslator.filePath() << "help" << HelpWindow::pageFor(0, interfaceLanguage);
    // After the font and the language: the demo overlay draws its key tiles once, when made.
    keyFilter = new KeyFilter;
    registerBlockKinds();
    new MainWindow;
    // Read after the translators are installed, so the notice comes in the chosen language.
    if (!settingsNotice().isEmpty())
        mainWindow->showStatusMessage(settingsNotice());
    mainWindow->resize(windowWidth, windowHeight);
    mainWindow->move(windowX, windowY);
    if (windowMaximized)
        mainWindow->showMaximized();
    else
        mainWindow->show();
    // Once the window has its size, as for File > Open: a program's restored dialogs are
    // scrolled into a dialog area of its final size, not of a window not yet laid out.
    openCommandLineFile(line);
}

void ShellStartup::openCommandLineFile(const CommandLine& line)
{
    // Without a file on the command line, its autostart flag and robot address are ignored too.
    if (line.workspaceFile.isEmpty())
        return;
    const QFileInfo file(line.workspaceFile);
    QDir::setCurrent(file.absolutePath());
    qCDebug(lcShell) << "start folder" << file.absolutePath() << "file" << file.fileName();
    // Opened under its absolute name, so Save never writes elsewhere.
    mainWindow->load(file.absoluteFilePath());
    mainWindow->setAutostartPending(line.autostart);
    if (!line.robotAddress.isEmpty()) {
        comCenter->setAutoReconnect(true);
        comCenter->setHostName(line.robotAddress);
        comCenter->connectToHost();
    }
}

// Returns when no main window was made. The settings are written while the link and history still
// exist; after a termination request a failure goes to standard error, so no box waits. The
// camera's sender and the camera go before the link they use, and the services are uninstalled
// last.
void ShellStartup::shutdown(Ending ending)
{
    if (m_shutDown || !mainWindow)
        return;
    m_shutDown = true;
    stopEngine();
    writeSettings(*comCenter, fileHistory,
                  ending == Ending::TerminationRequest ? SettingsFailureReport::StandardError
                                                       : SettingsFailureReport::MessageBox);
    CameraCenter::current().setParameterSender(nullptr);
    comCenter->setCamera(nullptr);
    m_robotCamera.reset();
    delete comCenter;
    comCenter = nullptr;
    delete mainWindow;
    delete keyFilter;
    keyFilter = nullptr;
    QApplication::removeTranslator(&m_languageTranslator);
    QApplication::removeTranslator(&m_qtTranslator);
    ShellServices::install(nullptr);
}
