/*
 * Builds the constant vector's page: a system combo box, two labelled number fields and Apply and
 * Cancel buttons. The fields show the block's vector in the block's system, either x and y or
 * length and direction. Editing a field enables the buttons. Apply parses both fields through
 * readInput and writes them into the vector according to the block's system. Choosing another
 * system stores it on the block at once and converts the numbers already in the fields, but the
 * vector itself changes only on Apply. value0 and value1 keep each field's last good number as the
 * fallback for bad entries.
 */
#include "blocks/vectors/VectorConstDialog.h"

#include "blocks/common/NumberText.h"
#include "blocks/vectors/VectorConst.h"
#include "programs/dialogs/TypedNumber.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Places the two widgets side by side in a new row, appends the row to the page layout and returns
// it.
QHBoxLayout* addRow(QVBoxLayout* layout, QWidget* first, QWidget* second)
{
    auto* row = new QHBoxLayout;
    row->addWidget(first);
    row->addWidget(second);
    layout->addLayout(row);
    return row;
}

} // namespace

VectorConstDialog::VectorConstDialog(QWidget* view, VectorConst* block) : NodeDialog(view, block), block(block)
{
}

QWidget* VectorConstDialog::createCustomWidget(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setMinimumSize(200, 70);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->setSpacing(6);
    system = new QComboBox(page);
    //: kartesisch
    system->addItem(tr("cartesian"));
    system->addItem(tr("polar"));
    // A hand-edited file may hold another number; it is shown as cartesian.
    const bool polar = block->system() == 1;
    system->setCurrentIndex(polar ? 1 : 0);
    layout->addWidget(system);
    label0 = new QLabel(page);
    label1 = new QLabel(page);
    const Vector vector = block->vector();
    // The fallback values start as the numbers shown, so a bad entry made before any good one
    // restores these.
    value0 = polar ? vector.length() : vector.x();
    value1 = polar ? vector.angle() : vector.y();
    input0 = new QLineEdit(numberText(value0), page);
    input1 = new QLineEdit(numberText(value1), page);
    showLabels(polar);
    if (polar)
        label0->setText(tr("Length"));
    addRow(layout, label0, input0);
    addRow(layout, label1, input1);
    apply = new QPushButton(QObject::tr("Apply"), page);
    cancel = new QPushButton(QObject::tr("Cancel"), page);
    addRow(layout, apply, cancel);
    // The fields were filled before their signals were connected, so the buttons stay off until
    // the user edits.
    enableButtons(false);
    // QComboBox::activated fires only on a user choice, so setCurrentIndex above does not call
    // systemActivated.
    connect(system, &QComboBox::activated, this, &VectorConstDialog::systemActivated);
    connect(input0, &QLineEdit::textChanged, this, &VectorConstDialog::input0_textChanged);
    connect(input1, &QLineEdit::textChanged, this, &VectorConstDialog::input1_textChanged);
    connect(apply, &QPushButton::clicked, this, &VectorConstDialog::apply_pushButton_clicked);
    connect(cancel, &QPushButton::clicked, this, &VectorConstDialog::cancel_pushButton_clicked);
    return page;
}

void VectorConstDialog::showLabels(bool polar)
{
    //: Länge:
    label0->setText(polar ? tr("Length:") : QStringLiteral("x:"));
    //: Direction
    label1->setText(polar ? tr("Phi:") : QStringLiteral("y:"));
}

void VectorConstDialog::enableButtons(bool on)
{
    apply->setEnabled(on);
    cancel->setEnabled(on);
}

float VectorConstDialog::readInput0()
{
    return readInput(input0, value0);
}

float VectorConstDialog::readInput1()
{
    return readInput(input1, value1);
}

// A bad entry gives way to the field's last good value; a good one is shown normalised.
float VectorConstDialog::readInput(QLineEdit* field, float& last)
{
    // If typedNumber fails, last keeps its old value. For example, "abc" with a last value of 2
    // shows 2 again and returns 2.
    bool ok = false;
    const float value = typedNumber(field->text(), &ok);
    if (ok)
        last = value;
    // Blocking the field's signals keeps this rewrite from firing textChanged and enabling the
    // buttons again.
    const QSignalBlocker blocker(field);
    field->setText(numberText(last));
    return last;
}

void VectorConstDialog::apply_pushButton_clicked()
{
    // The edit starts from the stored vector and overwrites only the two components of the current
    // system.
    Vector vector = block->vector();
    if (block->system() == 0) {
        vector.setX(readInput0());
        vector.setY(readInput1());
    } else if (block->system() == 1) {
        vector.setLength(readInput0());
        vector.setAngle(readInput1());
    }
    block->setVector(vector);
    setNodeModified();
    enableButtons(false);
}

// Cancel turns the buttons off but leaves the edited text in the fields; the vector is unchanged.
void VectorConstDialog::cancel_pushButton_clicked()
{
    enableButtons(false);
}

void VectorConstDialog::input0_textChanged(const QString&)
{
    enableButtons(true);
}

void VectorConstDialog::input1_textChanged(const QString&)
{
    enableButtons(true);
}

void VectorConstDialog::systemActivated(int index)
{
    block->setSystem(index);
    setNodeModified();
    // The scratch vector is filled in the old system and read back in the new one. For example,
    // fields 3 and 4 switched to polar show a length of 5.
    Vector scratch;
    const bool polar = index != 0;
    showLabels(polar);
    if (polar) {
        scratch.setX(readInput0());
        scratch.setY(readInput1());
        input0->setText(numberText(scratch.length()));
        input1->setText(numberText(scratch.angle()));
    } else {
        scratch.setLength(readInput0());
        scratch.setAngle(readInput1());
        input0->setText(numberText(scratch.x()));
        input1->setText(numberText(scratch.y()));
    }
    // The converted numbers are not yet on the block, so the buttons are turned on to let them be
    // applied.
    enableButtons(true);
}

NodeDialog* VectorConst::createDialog(QWidget* parent)
{
    return new VectorConstDialog(parent, this);
}
