/*
 * Builds the vector view's page, the drawing over the input-count row, and forwards dialog updates
 * to the drawing and count changes to the block.
 */
#include "blocks/display/VectorViewDialog.h"

#include "blocks/display/VectorView.h"
#include "blocks/display/VectorViewDialogDraw.h"
#include "programs/model/SlotSpec.h"

#include <QVBoxLayout>

VectorViewDialog::VectorViewDialog(QWidget* view, VectorView* block)
    //: Anzahl Eingänge:
    : ChannelCountDialog(view, block, tr("Input channels:"),
                         {SlotSpec::Left, 0, VectorView::minimumInputs, VectorView::maximumInputs})
    , block(block)
{
}

QWidget* VectorViewDialog::createCustomWidget(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    draw = new VectorViewDialogDraw(page, block);
    layout->addWidget(draw, 1);
    layout->addWidget(createCountRow(page));
    // Connected only once the drawing exists, since the slot uses it.
    connect(this, &NodeDialog::updateCustomWidget, this, &VectorViewDialog::updateCustomWidget_Slot);
    return page;
}

void VectorViewDialog::updateCustomWidget_Slot(int)
{
    // redraw renders into the off-screen picture; update then schedules the paint that copies it.
    draw->redraw();
    draw->update();
}

void VectorViewDialog::channelCountChanged(int count)
{
    // Keeps the block's value list at the new count until the next cycle's readInputs sizes it
    // from the slots.
    block->resizeValues(count);
}

NodeDialog* VectorView::createDialog(QWidget* parent)
{
    return new VectorViewDialog(parent, this);
}
