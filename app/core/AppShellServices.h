/*
 * Declares the shell's ShellServices subclass, whose members all override base virtuals, so
 * callers reach it only through the base interface.
 */
#pragma once

#include "programs/engine/ShellServices.h"

// The shell's answers to programs and blocks: the main window, the status bar, the
// canvas size setting, the held keys, the library's program buttons, and real message
// boxes and file dialogs.
class AppShellServices : public ShellServices
{
public:
    QObject* mainWindow() const override;
    void showStatusMessage(const QString& text) override;
    QSize defaultCanvasSize() const override;
    bool shiftPressed() const override;
    bool ctrlPressed() const override;
    void addProgramToLibrary(State* program) override;
    void removeProgramFromLibrary(int id) override;
    // Gives a tab only for the main window's own registry; any other goes to the base version.
    StateBase* loadModel(StateManager& manager, const QString& fileName, xmlNode* root,
                         const QString& shownName) override;
    void showProgram(StateBase* program) override;
    void updateProgramTab(StateBase* document) override;
    // NoButton for defaultButton or escapeButton leaves Qt's own choice.
    QMessageBox::StandardButton messageBox(QWidget* parent, MessageKind kind, const QString& caption,
                                           const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton,
                                           QMessageBox::StandardButton escapeButton) override;
    // Returns the index of the pressed text, or escapeButton when no listed button was clicked.
    int choiceBox(QWidget* parent, MessageKind kind, const QString& caption, const QString& text,
                  const QStringList& buttonTexts, int defaultButton, int escapeButton) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& startName,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& startName,
                         const QString& filter) override;
};
