/*
 * Channel-count dialog for BasicMath2 over the left slots, allowing 2 to 10 inputs; after each
 * count change it resizes the block's value list to the new count.
 */
#include "blocks/maths/BasicMath2Dialog.h"

#include "blocks/maths/BasicMath2.h"
#include "programs/model/SlotSpec.h"

BasicMath2Dialog::BasicMath2Dialog(QWidget* view, BasicMath2* block)
    //: Anzahl Eingänge:
    : ChannelCountDialog(view, block, tr("Input channels:"),
                         {SlotSpec::Left, 0, BasicMath2::minimumInputs, BasicMath2::maximumInputs})
    , block(block)
{
}

void BasicMath2Dialog::channelCountChanged(int count)
{
    block->resizeValues(count);
}

NodeDialog* BasicMath2::createDialog(QWidget* parent)
{
    return new BasicMath2Dialog(parent, this);
}
