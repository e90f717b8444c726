/*
 * Gives ChannelCountDialog the left slots from index 0, allowed to number from 2 to 10, and passes
 * each new count to the block's resizeInputs.
 */
#include "blocks/vectors/VectorMathDialog.h"

#include "blocks/vectors/VectorMath.h"
#include "programs/model/SlotSpec.h"

VectorMathDialog::VectorMathDialog(QWidget* view, VectorMath* block)
    //: Anzahl Eingänge:
    : ChannelCountDialog(view, block, tr("Inputchannels:"),
                         {SlotSpec::Left, 0, VectorMath::minimumInputs, VectorMath::maximumInputs})
    , block(block)
{
}

void VectorMathDialog::channelCountChanged(int count)
{
    block->resizeInputs(count);
}

NodeDialog* VectorMath::createDialog(QWidget* parent)
{
    return new VectorMathDialog(parent, this);
}
