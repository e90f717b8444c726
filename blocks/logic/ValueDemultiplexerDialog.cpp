/*
 * Builds the channel-count dialog for ValueDemultiplexer, labelled for input channels, over the
 * left slots with the block's 2 to 20 bounds; createDialog returns a new one per call.
 */
#include "blocks/logic/ValueDemultiplexerDialog.h"

#include "blocks/logic/ValueDemultiplexer.h"
#include "programs/model/SlotSpec.h"

ValueDemultiplexerDialog::ValueDemultiplexerDialog(QWidget* view, ValueDemultiplexer* block)
    //: Anzahl Eingänge:
    : ChannelCountDialog(view, block, tr("Input channels:"),
                         {SlotSpec::Left, 1, ValueDemultiplexer::minimumChannels, ValueDemultiplexer::maximumChannels})
    , block(block)
{
}

NodeDialog* ValueDemultiplexer::createDialog(QWidget* parent)
{
    return new ValueDemultiplexerDialog(parent, this);
}
