/*
 * Builds the control panel block's dialog, whose custom page is a ControlPanelPage over the block.
 */
#include "robot/dialogs/ControlPanelDialog.h"

#include "robot/ControlPanel.h"
#include "robot/dialogs/ControlPanelPage.h"

ControlPanelDialog::ControlPanelDialog(QWidget* view, ControlPanel* block)
    : RobotPageDialog(view, block,
                      [block](QWidget* parent) -> QWidget* { return new ControlPanelPage(*block, parent); })
{
}
