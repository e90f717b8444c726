/*
 * Resizes a widget to a width and height snapped to the dialog grid, with up passed on to
 * snapToGrid.
 */
#include "programs/dialogs/DialogHost.h"

#include "programs/canvas/EditorGeometry.h"

#include <QWidget>

DialogHost::~DialogHost() = default;

void resizeWidgetToGrid(QWidget* widget, int width, int height, bool up)
{
    const QPoint snapped = snapToGrid(QPoint(width, height), dialogGridSize, up);
    widget->resize(snapped.x(), snapped.y());
}
