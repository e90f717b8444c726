/*
 * Opens the control panel block's dialog, with a ControlPanelPage built for the parent the dialog
 * passes.
 */
#include "robot/blocks/dialogs/ControlPanelDialog.h"

#include "robot/blocks/ControlPanel.h"
#include "robot/blocks/dialogs/ControlPanelPage.h"

ControlPanelDialog::ControlPanelDialog(QWidget* view, ControlPanel* block)
    : RobotPageDialog(view, block,
                      [block](QWidget* parent) -> QWidget* { return new ControlPanelPage(*block, parent); })
{
}
