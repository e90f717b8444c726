/*
 * Builds the map builder block's dialog, whose custom page is a MapBuilderPage over the block.
 */
#include "robot/dialogs/MapBuilderDialog.h"

#include "robot/MapBuilder.h"
#include "robot/dialogs/MapBuilderPage.h"

MapBuilderDialog::MapBuilderDialog(QWidget* view, MapBuilder* block)
    : RobotPageDialog(view, block, [block](QWidget* parent) -> QWidget* { return new MapBuilderPage(*block, parent); })
{
}
