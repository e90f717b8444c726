/*
 * Declares the line detector's dialog page, which joins the node dialog to the image helper that
 * shows the block's picture. The controls are built in createCustomWidget, and the slots write
 * their values straight into the block.
 */
#pragma once

#include "programs/dialogs/NodeDialog.h"
#include "vision/blocks/dialogs/XKDDialogHelper.h"

#include <QPixmap>

class LineDetector;
class QLabel;
class QPushButton;
class QSpinBox;

// The line detector's page: the band height, the polarity and the edge image with the found column.
class LineDetectorDialog : public NodeDialog, public XKDDialogHelper
{
    Q_OBJECT

public:
    LineDetectorDialog(QWidget* view, LineDetector* block);
    ~LineDetectorDialog() override;

    QWidget* createCustomWidget(QWidget* parent) override;
    void refresh(int id) override;
    void showZoomText(const QString& text) override;

    QSpinBox* searchHeightBox() const { return searchHeight; }
    QPushButton* edgeTypeButton() const { return edgeButton; }

public Q_SLOTS:
    void searchHeightChanged(int value);
    void edgeTypeClicked();
    void updateCustomWidget_Slot(int id);
    void xkdWidgetSizeChanged_Slot(int percent);

private:
    void showEdgeType();

    // The block outlives the dialog and is not owned by it.
    LineDetector* block;
    // All three controls stay null until createCustomWidget builds them; refresh and showZoomText
    // check for that.
    QLabel* zoomLabel = nullptr;
    QSpinBox* searchHeight = nullptr;
    QPushButton* edgeButton = nullptr;
    // Index 0 for rising, 1 for falling; a null pixmap makes the button show text instead.
    QPixmap edgePixmaps[2];
};
