/*
 * Shows one table row per slot of the node's type, with the slot's name, a choice of its transform
 * and its four parameters, and writes each edit back to the slot. The constructor lays out the
 * columns and fills the rows through fill and fillRow. Every edit then goes through
 * valueChanged_Slot, which finds the row's slot with slotOfRow, stores the value and marks the
 * dialog's node modified. Rows whose slot is not a DataSlot show zeros and take no edits.
 */
#include "programs/dialogs/ScaleWidget.h"

#include "programs/dialogs/NodeDialog.h"
#include "programs/dialogs/TypedNumber.h"
#include "programs/model/DataSlot.h"
#include "programs/model/Node.h"

#include <QComboBox>
#include <QHeaderView>
#include <QSignalBlocker>

namespace {

// Six significant digits: 0.5 gives "0.5", and 1234567 gives "1.23457e+06".
QString formatParameter(float value)
{
    return QString::number(double(value), 'g', 6);
}

} // namespace

ScaleWidget::ScaleWidget(NodeDialog* dialog, Node* node) : QTableWidget(dialog), m_node(node), m_dialog(dialog)
{
    setColumnCount(ColumnCount);
    setHorizontalHeaderLabels({tr("Slot"), tr("Function"), tr("a"), tr("b"), tr("c"), tr("d")});
    verticalHeader()->hide();
    horizontalHeader()->setFixedHeight(slotRowHeight);
    horizontalHeader()->setHighlightSections(false);
    const int widths[ColumnCount] = {100, 100, 50, 50, 50, 50};
    for (int column = 0; column < ColumnCount; ++column)
        setColumnWidth(column, widths[column]);
    setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                    | QAbstractItemView::EditKeyPressed);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    fill();
    resize(sizeHint());
    // Connected only after fill, so building the rows is never taken for edits.
    connect(this, &QTableWidget::cellChanged, this, &ScaleWidget::valueChanged_Slot);
}

void ScaleWidget::fill()
{
    // clearContents and setItem raise cellChanged; without the blocker each filled cell would be
    // written back to its slot.
    const QSignalBlocker blocker(this);
    clearContents();
    const NodeType* type = m_node->type();
    setRowCount(int(type->slotCount()));
    for (int row = 0; row < rowCount(); ++row) {
        const SlotSpec& spec = type->slotSpecAt(unsigned(row));
        fillRow(row, slotOfRow(row), spec.name(type->subtype()));
        setRowHeight(row, slotRowHeight);
    }
}

void ScaleWidget::fillRow(int row, DataSlot* slot, const QString& name)
{
    // The name is shown, never edited: an edit there would have nowhere to go.
    auto* nameItem = new QTableWidgetItem(name);
    nameItem->setFlags(nameItem->flags() & ~Qt::ItemIsEditable);
    setItem(row, SlotColumn, nameItem);
    auto* formulas = new QComboBox;
    formulas->setEditable(false);
    if (slot) {
        formulas->addItems(slot->transformNames());
        formulas->setCurrentIndex(slot->transform());
    }
    // A cell widget raises no cellChanged, so the user's choice reaches valueChanged_Slot through
    // activated, with the row captured when it was filled.
    connect(formulas, &QComboBox::activated, this, [this, row] { valueChanged_Slot(row, FunctionColumn); });
    setCellWidget(row, FunctionColumn, formulas);
    for (int i = 0; i < 4; ++i)
        setItem(row, FirstParameterColumn + i, new QTableWidgetItem(formatParameter(slot ? slot->parameter(i) : 0.0f)));
}

DataSlot* ScaleWidget::slotOfRow(int row) const
{
    const NodeType* type = m_node->type();
    if (row < 0 || unsigned(row) >= type->slotCount())
        return nullptr;
    const SlotSpec& spec = type->slotSpecAt(unsigned(row));
    // Null when the slot there is not a DataSlot.
    return dynamic_cast<DataSlot*>(m_node->slot(spec.side(), spec.index()));
}

void ScaleWidget::valueChanged_Slot(int row, int col)
{
    DataSlot* slot = slotOfRow(row);
    if (!slot || col == SlotColumn)
        return;
    if (col == FunctionColumn) {
        if (auto* formulas = qobject_cast<QComboBox*>(cellWidget(row, col)))
            slot->setTransform(formulas->currentIndex());
    } else {
        QTableWidgetItem* cell = item(row, col);
        bool number = false;
        const float value = typedNumber(cell ? cell->text() : QString(), &number);
        // Unreadable text, such as "abc", is shown as 0.0 and the parameter is set to 0; signals
        // are blocked so the new text does not call this slot again.
        if (!number) {
            const QSignalBlocker blocker(this);
            if (cell)
                cell->setText(QStringLiteral("0.0"));
        }
        slot->setParameter(col - FirstParameterColumn, value);
    }
    m_dialog->setNodeModified();
}

void ScaleWidget::enterEvent(QEnterEvent* event)
{
    QTableWidget::enterEvent(event);
    emit mouseEnter();
}
