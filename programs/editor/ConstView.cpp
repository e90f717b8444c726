/*
 * Shows a program's constant blocks in a two-column table of name and value, and row i always
 * belongs to m_consts[i], newest at index 0. Edits flow from cellChanged into the block: the value
 * column is parsed as a number and the name column renames the block. Whenever the view writes
 * cells itself, signals are blocked so that the write does not come back as an edit. A row goes
 * when its block is destroyed, and showConst flashes a row through a timer.
 */
#include "programs/editor/ConstView.h"

#include "programs/dialogs/TypedNumber.h"
#include "programs/documents/State.h"
#include "programs/editor/ConstantValue.h"
#include "programs/engine/ShellServices.h"
#include "programs/model/Node.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTimer>

namespace {

// Null for any block that is not a constant.
const ConstantValue* constant(const Node* block)
{
    return dynamic_cast<const ConstantValue*>(block);
}

QString valueText(const Node* block)
{
    // Six significant digits: 3.14159265 shows as 3.14159, while the block keeps its full float.
    return QString::number(constant(block)->value(), 'g', 6);
}

} // namespace

ConstView::ConstView(QWidget* parent, ::State* program) : QTableWidget(0, 2, parent), m_program(program)
{
    setHorizontalHeaderLabels({tr("Name"), tr("Value")});
    horizontalHeader()->setFixedHeight(headerHeight);
    setColumnWidth(0, 70);
    setColumnWidth(1, 40);
    verticalHeader()->hide();
    // A double click points at the block; typing edits.
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // A red highlight makes the rows selected while a row flashes stand out.
    QPalette red = palette();
    red.setColor(QPalette::Highlight, Qt::red);
    setPalette(red);
    m_attentionTimer = new QTimer(this);
    connect(m_attentionTimer, &QTimer::timeout, this, &ConstView::attentionTimerTimeout);
    connect(this, &QTableWidget::cellChanged, this, &ConstView::valueChanged_Slot);
    connect(this, &QTableWidget::cellClicked, this, &ConstView::clicked_Slot);
    connect(this, &QTableWidget::cellDoubleClicked, this, &ConstView::doubleClicked_Slot);
    // Without a program the table starts empty and edits mark nothing modified.
    if (program) {
        for (Node* block : program->constNodes())
            addConst(block);
    }
}

// Just wide enough for both columns: the program window gives the dialog area the rest.
QSize ConstView::sizeHint() const
{
    return QSize(horizontalHeader()->length() + 2 * frameWidth(), QTableWidget::sizeHint().height());
}

void ConstView::fillRow(int row, Node* block)
{
    // Without the blocker each setItem would fire cellChanged and write the text back into the
    // block.
    const QSignalBlocker blocker(this);
    setItem(row, 0, new QTableWidgetItem(block->type()->name()));
    setItem(row, 1, new QTableWidgetItem(valueText(block)));
}

void ConstView::addConst(Node* block)
{
    // Only blocks that hold a constant have a row.
    if (!constant(block) || m_consts.contains(block))
        return;
    {
        const QSignalBlocker blocker(this);
        // Inserting at row 0 together with the prepend keeps row and list index equal, which every
        // slot relies on.
        insertRow(0);
    }
    m_consts.prepend(block);
    fillRow(0, block);
    // However the block goes, its row goes with it.
    connect(block, &QObject::destroyed, this, [this, block] { removeConst(block); });
}

void ConstView::updateConst(Node* block)
{
    const int row = static_cast<int>(m_consts.indexOf(block));
    if (row >= 0)
        fillRow(row, block);
}

void ConstView::removeConst(Node* block)
{
    const int row = static_cast<int>(m_consts.indexOf(block));
    if (row < 0)
        return;
    const QSignalBlocker blocker(this);
    // Row and list entry go together so the indexes stay aligned.
    removeRow(row);
    m_consts.removeAt(row);
}

void ConstView::showConst(Node* block)
{
    const int row = static_cast<int>(m_consts.indexOf(block));
    if (row < 0)
        return;
    m_attentionRow = row;
    scrollToItem(item(row, 0), QAbstractItemView::PositionAtTop);
    m_attentionTimer->start(attentionInterval);
}

void ConstView::attentionTimerTimeout()
{
    // Ticks 0 and 2 select the row, 1 and 3 clear it, and 4 stops and resets: two flashes over
    // five intervals of 300 ms.
    if (m_attentionTicks >= 4) {
        m_attentionTicks = 0;
        m_attentionTimer->stop();
    } else if (m_attentionTicks % 2 == 1) {
        clearSelection();
        ++m_attentionTicks;
    } else {
        selectRow(m_attentionRow);
        ++m_attentionTicks;
    }
}

void ConstView::valueChanged_Slot(int row, int column)
{
    if (row < 0 || row >= m_consts.size())
        return;
    Node* block = m_consts.at(row);
    QTableWidgetItem* cell = item(row, column);
    const QString text = cell ? cell->text() : QString();
    // Corrections written to the cell below must not re-enter this slot.
    const QSignalBlocker blocker(this);
    if (column != 0) {
        bool number = false;
        const float value = typedNumber(text, &number);
        // Text that is not a number is shown as 0.0 in the cell.
        if (!number) {
            if (cell)
                cell->setText(QStringLiteral("0.0"));
        }
        dynamic_cast<ConstantValue*>(block)->setValue(value);
    } else if (!text.isEmpty()) {
        block->setName(text);
    } else if (cell) {
        cell->setText(block->type()->name());
    }
    // Reached for every edit of a listed row, even a refused one.
    if (m_program)
        m_program->setModified();
}

void ConstView::clicked_Slot(int, int)
{
}

void ConstView::doubleClicked_Slot(int row, int)
{
    if (row >= 0 && row < m_consts.size())
        m_consts.at(row)->startAttention();
}

void ConstView::enterEvent(QEnterEvent* event)
{
    // Sets the shell-wide help context, so help asked for over the table opens the constant
    // block's page.
    currentHelpContext = constHelpContext;
    QTableWidget::enterEvent(event);
}
