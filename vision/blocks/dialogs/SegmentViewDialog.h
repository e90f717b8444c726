/*
 * Declares the dialog that edits one colour class channel by channel. It holds three views and
 * four button sets, indexed by channel 0 to 2, and two segment descriptions: the one it opened
 * with and the one being edited.
 */
#pragma once

#include "imaging/segmentation/SegmentDescription.h"

#include <QDialog>

class QPushButton;
class XKDSegmentView;

// Editor of one colour class: per channel switch its use, widen or narrow every run of allowed
// values by one at each end, or undo back to the values it had when opened.
class SegmentViewDialog : public QDialog
{
    Q_OBJECT

public:
    SegmentViewDialog(QWidget* parent, const SegmentDescription& description);

    // Returns the working copy by value, so the caller gets every edit made so far.
    SegmentDescription segment() const { return working; }
    XKDSegmentView* view(int channel) const { return views[channel]; }
    QPushButton* plusButton(int channel) const { return plusButtons[channel]; }
    QPushButton* minusButton(int channel) const { return minusButtons[channel]; }
    QPushButton* undoButton(int channel) const { return undoButtons[channel]; }
    QPushButton* channelButton(int channel) const { return channelButtons[channel]; }

Q_SIGNALS:
    void segmentChanged();

protected Q_SLOTS:
    // Each slot is fixed to one channel and one action and forwards to widen, undo or
    // setChannelUsed.
    void plus0_Slot() { widen(0, 1); }
    void minus0_Slot() { widen(0, -1); }
    void undo0_Slot() { undo(0); }
    void plus1_Slot() { widen(1, 1); }
    void minus1_Slot() { widen(1, -1); }
    void undo1_Slot() { undo(1); }
    void plus2_Slot() { widen(2, 1); }
    void minus2_Slot() { widen(2, -1); }
    void undo2_Slot() { undo(2); }
    void channel0Toggled_Slot(bool on) { setChannelUsed(0, on); }
    void channel1Toggled_Slot(bool on) { setChannelUsed(1, on); }
    void channel2Toggled_Slot(bool on) { setChannelUsed(2, on); }

private:
    void widen(int channel, int n);
    void undo(int channel);
    void setChannelUsed(int channel, bool on);

    // Channel indices must be 0, 1 or 2, since the accessors above index these arrays without a
    // check.
    XKDSegmentView* views[3] = {};
    SegmentDescription initial;
    SegmentDescription working;
    QPushButton* plusButtons[3] = {};
    QPushButton* minusButtons[3] = {};
    QPushButton* undoButtons[3] = {};
    QPushButton* channelButtons[3] = {};
};
