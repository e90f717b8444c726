/*
 * Opens the block's dialog, whose page is a MapBuilderPage built for the parent it is given.
 */
#include "robot/map/dialogs/MapBuilderDialog.h"

#include "robot/map/MapBuilder.h"
#include "robot/map/dialogs/MapBuilderPage.h"

MapBuilderDialog::MapBuilderDialog(QWidget* view, MapBuilder* block)
    : RobotPageDialog(view, block, [block](QWidget* parent) -> QWidget* { return new MapBuilderPage(*block, parent); })
{
}
