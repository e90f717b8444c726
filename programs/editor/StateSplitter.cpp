/*
 * Builds a program window as a vertical splitter, with the canvas view in the first pane and the
 * settings splitter in the other. Saved pane sizes are restored from the document. The dialog
 * panes are registered with the document while this window lives, and cleared again on destruction
 * if they are still this window's.
 */
#include "programs/editor/StateSplitter.h"

#include "programs/documents/State.h"
#include "programs/editor/ConstView.h"
#include "programs/editor/DialogView.h"
#include "programs/editor/SettingsView.h"
#include "programs/editor/StateView.h"

QWidget* DocumentEditor::createProgramWindow(QWidget* parent, State* program)
{
    return new StateSplitter(parent, program);
}

StateSplitter::StateSplitter(QWidget* parent, State* state) : QSplitter(Qt::Vertical, parent), m_state(state)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_settingsView = new SettingsView(this, state);
    m_stateView = new StateView(this, state);
    insertWidget(0, m_stateView);
    // Saved sizes are used only when the first is positive; otherwise the splitter keeps its
    // default split.
    if (state->paneSize0() > 0)
        setSizes({state->paneSize0(), state->paneSize1()});
    state->setSettingsPanes(dialogView()->contents(), dialogView(), constView());
}

StateSplitter::~StateSplitter()
{
    // Clears the document's panes only while they still point at this window, so a registration
    // made by a newer window is kept.
    if (m_state->dialogView() == dialogView())
        m_state->setSettingsPanes(nullptr, nullptr, nullptr);
}

DialogView* StateSplitter::dialogView() const
{
    return m_settingsView->dialogView();
}

ConstView* StateSplitter::constView() const
{
    return m_settingsView->constView();
}
