/*
 * Implements the shell's services by forwarding to the process-wide main window and key filter, or
 * by opening Qt message boxes and file dialogs. Each call that needs the window does nothing when
 * `::mainWindow` is null, so programs and blocks may call it before the window exists. The key
 * queries likewise answer false when there is no key filter. `loadModel` reroutes to the window
 * only when the registry is the window's own; otherwise it falls back to the base class.
 */
#include "app/core/AppShellServices.h"

#include "app/core/AppGlobals.h"
#include "app/core/Settings.h"
#include "app/library/Library.h"
#include "app/widgets/KeyFilter.h"
#include "app/window/MainWindow.h"
#include "programs/documents/State.h"

#include <QFileDialog>
#include <QPushButton>

QObject* AppShellServices::mainWindow() const
{
    // The global-scope qualifier picks the pointer declared in AppGlobals over this method of the
    // same name.
    return ::mainWindow;
}

void AppShellServices::showStatusMessage(const QString& text)
{
    if (::mainWindow)
        ::mainWindow->showStatusMessage(text);
}

QSize AppShellServices::defaultCanvasSize() const
{
    // These are the values read from the settings file, which clamps each side to the canvas
    // bounds when reading.
    return QSize(canvasWidth, canvasHeight);
}

bool AppShellServices::shiftPressed() const
{
    return keyFilter && keyFilter->shiftPressed();
}

bool AppShellServices::ctrlPressed() const
{
    return keyFilter && keyFilter->ctrlPressed();
}

void AppShellServices::addProgramToLibrary(State* program)
{
    if (::mainWindow)
        ::mainWindow->library()->addProgram(program);
}

void AppShellServices::removeProgramFromLibrary(int id)
{
    if (::mainWindow)
        ::mainWindow->library()->removeProgram(id);
}

StateBase* AppShellServices::loadModel(StateManager& manager, const QString& fileName, xmlNode* root,
                                       const QString& shownName)
{
    // The main window's own registry gets a tab for the document; any other loads without one.
    if (::mainWindow && ::mainWindow->stateManager() == &manager)
        return ::mainWindow->loadModel(fileName, root, shownName);
    // A registry other than the main window's, such as one built for a test or a chart's own load,
    // gets the base behaviour and no tab.
    return ShellServices::loadModel(manager, fileName, root, shownName);
}

void AppShellServices::showProgram(StateBase* program)
{
    if (::mainWindow)
        ::mainWindow->showProgram(program);
}

void AppShellServices::updateProgramTab(StateBase* document)
{
    if (::mainWindow)
        ::mainWindow->updateProgramTab(document);
}

namespace {

// The icon is found by indexing with the kind's value, so this table's order must follow
// MessageKind's values from 0: Information, Warning, Question, Critical.
QMessageBox::Icon boxIcon(ShellServices::MessageKind kind)
{
    static const QMessageBox::Icon icons[] = {QMessageBox::Information, QMessageBox::Warning, QMessageBox::Question,
                                              QMessageBox::Critical};
    return icons[kind];
}

} // namespace

QMessageBox::StandardButton AppShellServices::messageBox(QWidget* parent, MessageKind kind, const QString& caption,
                                                         const QString& text, QMessageBox::StandardButtons buttons,
                                                         QMessageBox::StandardButton defaultButton,
                                                         QMessageBox::StandardButton escapeButton)
{
    QMessageBox box(boxIcon(kind), caption, text, buttons, parent);
    // NoButton means the caller has no preference, and Qt's own choice of default stays.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    if (escapeButton != QMessageBox::NoButton)
        box.setEscapeButton(escapeButton);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

int AppShellServices::choiceBox(QWidget* parent, MessageKind kind, const QString& caption, const QString& text,
                                const QStringList& buttonTexts, int defaultButton, int escapeButton)
{
    // No standard buttons are added, so only the given texts appear as buttons.
    QMessageBox box(boxIcon(kind), caption, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> buttons;
    // One role for all keeps the buttons in the order given.
    for (const QString& buttonText : buttonTexts)
        buttons << box.addButton(buttonText, QMessageBox::ActionRole);
    if (defaultButton >= 0 && defaultButton < buttons.size())
        box.setDefaultButton(static_cast<QPushButton*>(buttons.at(defaultButton)));
    if (escapeButton >= 0 && escapeButton < buttons.size())
        box.setEscapeButton(buttons.at(escapeButton));
    box.exec();
    // `indexOf` gives -1 when the clicked button is not one of ours. Example: for texts Save,
    // Discard and Cancel with escapeButton 2, pressing Discard returns 1, and any unmatched close
    // returns 2.
    const auto pressed = buttons.indexOf(box.clickedButton());
    return pressed >= 0 ? int(pressed) : escapeButton;
}

QString AppShellServices::openFileName(QWidget* parent, const QString& caption, const QString& startName,
                                       const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, startName, filter);
}

QString AppShellServices::saveFileName(QWidget* parent, const QString& caption, const QString& startName,
                                       const QString& filter)
{
    // With DontConfirmOverwrite the dialog accepts an existing file without asking, so any
    // overwrite question is the caller's.
    return QFileDialog::getSaveFileName(parent, caption, startName, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}
