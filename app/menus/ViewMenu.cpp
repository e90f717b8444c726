/*
 * Builds the View menu and forwards zoom, grid, data tips, sort indices, toolbar and library
 * visibility to the current document, its canvas or the window's panels. Each toggle reads the
 * current value and sets its opposite. aboutToShow_Slot rereads those values for the check marks
 * and enables items by what the document offers: zoom and grid items need a StateView, data and
 * sorting need a State. On hiding, the menu re-enables them so their shortcuts stay live.
 */
#include "app/menus/ViewMenu.h"

#include "app/library/Library.h"
#include "app/window/MainWindow.h"
#include "app/window/Toolbar.h"
#include "programs/documents/State.h"
#include "programs/editor/StateView.h"

ViewMenu::ViewMenu(MainWindow* window) : QMenu(window), m_window(window)
{
    m_items[ZoomIn] = addAction(tr("Zoom in"), QKeySequence(tr("Shift+F3", "View|Zoom in")), this, &ViewMenu::zoomIn);
    m_items[ZoomOut] = addAction(tr("Zoom out"), QKeySequence(tr("F3", "View|Zoom out")), this, &ViewMenu::zoomOut);
    addSeparator();
    m_items[IncreaseGrid] =
        addAction(tr("Increase grid"), QKeySequence(tr("F4", "View|Increase grid")), this, &ViewMenu::expandGrid);
    m_items[DecreaseGrid] =
        addAction(tr("Decrease grid"), QKeySequence(tr("Shift+F4", "View|Decrease grid")), this, &ViewMenu::reduceGrid);
    addSeparator();
    m_items[ShowData] =
        addAction(tr("Show data"), QKeySequence(tr("Ctrl+D", "View|Show data")), this, &ViewMenu::datatip);
    m_items[ShowGrid] = addAction(tr("Show grid"), QKeySequence(tr("Ctrl+G", "View|Show grid")), this, &ViewMenu::grid);
    m_items[ShowSorting] =
        addAction(tr("Show sorting"), QKeySequence(tr("Shift+Ctrl+O", "View|Show sorting")), this, &ViewMenu::sort);
    addSeparator();
    m_items[ToolbarItem] =
        addAction(tr("Toolbar"), QKeySequence(tr("Ctrl+T", "View|Toolbar")), this, &ViewMenu::toolbar);
    m_items[LibraryItem] =
        addAction(tr("Library"), QKeySequence(tr("Ctrl+L", "View|Library")), this, &ViewMenu::library);
    // Only these five carry a check mark; zoom and grid spacing are plain commands.
    for (Item checkable : {ShowData, ShowGrid, ShowSorting, ToolbarItem, LibraryItem})
        m_items[checkable]->setCheckable(true);
    // Added to the window so the shortcuts fire while the menu is closed.
    window->addActions(actions());
    connect(this, &QMenu::aboutToShow, this, &ViewMenu::aboutToShow_Slot);
    connect(this, &QMenu::aboutToHide, this, &ViewMenu::aboutToHide_Slot);
}

void ViewMenu::zoomIn()
{
    StateBase* current = m_window->currentState();
    if (current && current->stateView())
        current->stateView()->zoomIn();
}

void ViewMenu::zoomOut()
{
    StateBase* current = m_window->currentState();
    if (current && current->stateView())
        current->stateView()->zoomOut();
}

void ViewMenu::expandGrid()
{
    StateBase* current = m_window->currentState();
    if (current && current->stateView())
        current->stateView()->increaseGridSpacing();
}

void ViewMenu::reduceGrid()
{
    StateBase* current = m_window->currentState();
    if (current && current->stateView())
        current->stateView()->decreaseGridSpacing();
}

void ViewMenu::datatip()
{
    if (StateBase* current = m_window->currentState())
        current->setDatatips(!current->datatips());
}

void ViewMenu::grid()
{
    StateBase* current = m_window->currentState();
    if (!current || !current->stateView())
        return;
    StateView* view = current->stateView();
    view->setGridVisible(!view->isGridVisible());
}

void ViewMenu::sort()
{
    // qobject_cast gives null for documents that are not a State, so sorting does nothing for
    // them.
    if (auto* program = qobject_cast<State*>(m_window->currentState()))
        program->setShowSortIndex(!program->showSortIndex());
}

void ViewMenu::toolbar()
{
    m_window->toolbar()->setVisible(!m_window->toolbar()->isVisible());
}

void ViewMenu::library()
{
    m_window->library()->setVisible(!m_window->library()->isVisible());
}

// Toolbar and library checks always follow the panels and are never disabled. All
// document-dependent items are first unchecked and disabled, then enabled as the current document
// allows.
void ViewMenu::aboutToShow_Slot()
{
    m_items[ToolbarItem]->setChecked(m_window->toolbar()->isVisible());
    m_items[LibraryItem]->setChecked(m_window->library()->isVisible());
    for (Item item : {ShowData, ShowGrid, ShowSorting}) {
        m_items[item]->setChecked(false);
        m_items[item]->setEnabled(false);
    }
    for (Item item : {ZoomIn, ZoomOut, IncreaseGrid, DecreaseGrid})
        m_items[item]->setEnabled(false);
    StateBase* current = m_window->currentState();
    if (!current)
        return;
    // A document without a view keeps zoom and grid items disabled; only the grid check is read
    // from the view.
    if (current->stateView()) {
        m_items[ShowGrid]->setChecked(current->stateView()->isGridVisible());
        for (Item item : {IncreaseGrid, DecreaseGrid, ShowGrid, ZoomIn, ZoomOut})
            m_items[item]->setEnabled(true);
    }
    // Show data and Show sorting are enabled and checked only for a State, even though datatip()
    // calls setDatatips on any current document.
    if (auto* program = qobject_cast<State*>(current)) {
        m_items[ShowData]->setEnabled(true);
        m_items[ShowData]->setChecked(program->datatips());
        m_items[ShowSorting]->setEnabled(true);
        m_items[ShowSorting]->setChecked(program->showSortIndex());
    }
}

// Toolbar and Library are left out here because they are never disabled.
void ViewMenu::aboutToHide_Slot()
{
    for (Item item : {ShowGrid, ShowSorting, ShowData, ZoomIn, ZoomOut, IncreaseGrid, DecreaseGrid})
        m_items[item]->setEnabled(true);
}
