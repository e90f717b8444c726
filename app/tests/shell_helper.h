#pragma once

#include "app/core/AppShellServices.h"
#include "app/core/ShellStartup.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

class MainWindow;
class StateProcessor;
class StateBase;

// Message boxes and file dialogs answered from lists, each call recorded.
class ScriptedServices : public AppShellServices
{
public:
    struct Box
    {
        QString caption;
        QString text;
    };

    QMessageBox::StandardButton messageBox(QWidget* parent, MessageKind kind, const QString& caption,
                                           const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton,
                                           QMessageBox::StandardButton escapeButton) override;
    int choiceBox(QWidget* parent, MessageKind kind, const QString& caption, const QString& text,
                  const QStringList& buttonTexts, int defaultButton, int escapeButton) override;
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override;
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override;

    QList<QMessageBox::StandardButton> boxAnswers; // an empty list answers with the escape button
    std::function<void()> whileBoxShown; // called as each box is shown, to look at the window then
    QList<int> choiceAnswers; // button indices; an empty list answers with the escape button
    QStringList fileAnswers; // an empty list cancels
    QList<Box> boxes;
    int fileDialogs = 0;
};

// What a start-up needs around it: the settings in a folder of their own, an engine that
// runs programs without its threads, and afterwards the working folder, the engine, the
// language and the recent files as they were.
class StartupSurroundings
{
public:
    StartupSurroundings();
    ~StartupSurroundings();
    StartupSurroundings(const StartupSurroundings&) = delete;
    StartupSurroundings& operator=(const StartupSurroundings&) = delete;

    QTemporaryDir configFolder;
    QTemporaryDir files;

private:
    std::unique_ptr<StateProcessor> m_engine;
    QString m_oldDir;
};

// The whole shell as start-up builds it, with the settings in a folder of its own and
// every box answered by the script.
class ShellFixture
{
public:
    ShellFixture();
    // The shell started over a settings file of this content.
    explicit ShellFixture(const QByteArray& settingsFile);
    // The shell started once `prepare` has set up what the start reads (the settings file,
    // the language).
    explicit ShellFixture(const std::function<void()>& prepare);
    ~ShellFixture();

    MainWindow* window() const;
    ScriptedServices services;
    QString filePath(const QString& name) const { return m_surroundings.files.filePath(name); }
    // A small program file with one constant block.
    QString writeProgramFile(const QString& name) const;

private:
    StartupSurroundings m_surroundings;
    std::unique_ptr<ShellStartup> m_startup;
};

// Answers the shell's own dialogs (save questions, collisions) with a result.
void answerDialogs(int result);
void answerDialogsNormally();
