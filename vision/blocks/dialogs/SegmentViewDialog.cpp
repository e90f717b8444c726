/*
 * Builds and runs the editor for one segment description. The grid has one row per colour channel:
 * a use toggle, a view of the channel's value set, and plus, minus and undo buttons. A scale row
 * sits beneath. Every edit changes only the working copy, while initial keeps the description as
 * it was at opening for undo. Each change ends by emitting segmentChanged, so the owner reads the
 * new state through segment().
 */
#include "vision/blocks/dialogs/SegmentViewDialog.h"

#include "imaging/images/ColorFormat.h"
#include "vision/blocks/dialogs/XKDSegmentView.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Both copies start equal, so undo on an untouched channel leaves it unchanged.
SegmentViewDialog::SegmentViewDialog(QWidget* parent, const SegmentDescription& description)
    : QDialog(parent), initial(description), working(description)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    auto* grid = new QGridLayout;
    grid->setSpacing(3);
    layout->addLayout(grid);
    const Qt::Alignment centred = Qt::AlignCenter;
    //: Kanal
    grid->addWidget(new QLabel(tr("channel"), this), 1, 1, centred);
    //: korrekte Pixelwerte für Segment
    grid->addWidget(new QLabel(tr("used pixel intensities"), this), 1, 2, centred);
    using Slot = void (SegmentViewDialog::*)();
    // These member function pointer tables let the single loop below connect channel c to its own
    // fixed slot, because the slots take no channel argument.
    const Slot plus[3] = {&SegmentViewDialog::plus0_Slot, &SegmentViewDialog::plus1_Slot,
                          &SegmentViewDialog::plus2_Slot};
    const Slot minus[3] = {&SegmentViewDialog::minus0_Slot, &SegmentViewDialog::minus1_Slot,
                           &SegmentViewDialog::minus2_Slot};
    const Slot undoSlots[3] = {&SegmentViewDialog::undo0_Slot, &SegmentViewDialog::undo1_Slot,
                               &SegmentViewDialog::undo2_Slot};
    using Toggle = void (SegmentViewDialog::*)(bool);
    const Toggle toggled[3] = {&SegmentViewDialog::channel0Toggled_Slot, &SegmentViewDialog::channel1Toggled_Slot,
                               &SegmentViewDialog::channel2Toggled_Slot};
    for (int c = 0; c < 3; ++c) {
        // Row 1 holds the headings, rows 2 to 4 hold channels 0 to 2, and row 5 holds the axis.
        const int row = c + 2;
        // A channel that is unused at opening starts with its toggle unchecked and its view and
        // edit buttons disabled, the same state setChannelUsed(c, false) produces later.
        const bool used = working.isChannelUsed(c);
        channelButtons[c] = new QPushButton(
            QString::fromStdString(channelName(static_cast<ColorFormat_t::colorFormat_t>(working.colorFormat()), c)),
            this);
        channelButtons[c]->setCheckable(true);
        channelButtons[c]->setChecked(used);
        grid->addWidget(channelButtons[c], row, 1, centred);
        views[c] = new XKDSegmentView(this);
        views[c]->setValueSet(working.valueSet(c));
        views[c]->setChannelEnabled(used);
        grid->addWidget(views[c], row, 2, centred);
        plusButtons[c] = new QPushButton(QStringLiteral("+"), this);
        minusButtons[c] = new QPushButton(QStringLiteral("-"), this);
        undoButtons[c] = new QPushButton(tr("undo"), this);
        grid->addWidget(plusButtons[c], row, 3, centred);
        grid->addWidget(minusButtons[c], row, 4, centred);
        grid->addWidget(undoButtons[c], row, 5, centred);
        for (QPushButton* button : {plusButtons[c], minusButtons[c], undoButtons[c]})
            button->setEnabled(used);
        connect(channelButtons[c], &QPushButton::toggled, this, toggled[c]);
        connect(plusButtons[c], &QPushButton::clicked, this, plus[c]);
        connect(minusButtons[c], &QPushButton::clicked, this, minus[c]);
        connect(undoButtons[c], &QPushButton::clicked, this, undoSlots[c]);
    }
    // The scale view goes in column 2, under the three channel views, so its marks line up with
    // theirs.
    auto* axis = new XKDSegmentView(this);
    axis->setScaleMode(true);
    grid->addWidget(axis, 5, 2, centred);
}

void SegmentViewDialog::widen(int channel, int n)
{
    // Plus passes 1 and minus passes -1. The amount is stored first, then applied to the working
    // copy, and the view is reloaded from the result.
    working.setWidening(channel, n);
    working.applyWidening();
    views[channel]->setValueSet(working.valueSet(channel));
    emit segmentChanged();
}

void SegmentViewDialog::undo(int channel)
{
    // Only this channel's value set goes back to initial. The other channels' edits and every use
    // flag are left as they are.
    working.valueSet(channel) = initial.valueSet(channel);
    views[channel]->setValueSet(working.valueSet(channel));
    emit segmentChanged();
}

void SegmentViewDialog::setChannelUsed(int channel, bool on)
{
    // Disabling a channel greys its view and its plus, minus and undo buttons, then clears the
    // flag in the working copy.
    views[channel]->setChannelEnabled(on);
    for (QPushButton* button : {plusButtons[channel], minusButtons[channel], undoButtons[channel]})
        button->setEnabled(on);
    working.setChannelUsed(channel, on);
    emit segmentChanged();
}
