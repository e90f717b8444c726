/*
 * Builds the channel-count dialog for ValueMultiplexer, labelled for output channels, over the
 * right slots with the block's 2 to 20 bounds; createDialog returns a new one per call.
 */
#include "blocks/logic/ValueMultiplexerDialog.h"

#include "blocks/logic/ValueMultiplexer.h"
#include "programs/model/SlotSpec.h"

ValueMultiplexerDialog::ValueMultiplexerDialog(QWidget* view, ValueMultiplexer* block)
    //: Anzahl Ausgänge:
    : ChannelCountDialog(view, block, tr("Output channels:"),
                         {SlotSpec::Right, 0, ValueMultiplexer::minimumChannels, ValueMultiplexer::maximumChannels})
    , block(block)
{
}

NodeDialog* ValueMultiplexer::createDialog(QWidget* parent)
{
    return new ValueMultiplexerDialog(parent, this);
}
