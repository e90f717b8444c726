/*
 * Declares the counter's page, which keeps the three boxes it builds so that the accessors can
 * hand them out. The boxes stay null until createCustomWidget has run, and each toggle slot writes
 * one flag of the block.
 */
#pragma once

#include "programs/dialogs/NodeDialog.h"

class Counter;
class QCheckBox;

// The counter's page: which edges count and whether a start clears the count.
class CounterDialog : public NodeDialog
{
    Q_OBJECT

public:
    CounterDialog(QWidget* view, Counter* block);

    QWidget* createCustomWidget(QWidget* parent) override;

    QCheckBox* risingEdgeBox() const { return risingEdge; }
    QCheckBox* fallingEdgeBox() const { return fallingEdge; }
    QCheckBox* resetOnStartBox() const { return resetOnStart; }

public Q_SLOTS:
    void resetOnStartToggled(bool on);
    void countOnRisingEdgeToggled(bool on);
    void countOnFallingEdgeToggled(bool on);

private:
    QCheckBox* addBox(QLayout* layout, const QString& text, bool on, void (CounterDialog::*toggled)(bool));

    Counter* block;
    QCheckBox* resetOnStart = nullptr;
    QCheckBox* risingEdge = nullptr;
    QCheckBox* fallingEdge = nullptr;
};
