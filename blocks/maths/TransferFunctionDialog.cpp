/*
 * Editing page for a transfer-function block, with a drawing area, a row to pick a point by number
 * and type its coordinates, and a row for the four range limits. Reads take a fresh snapshot
 * through block->curve(), and changes go through the block's locked methods. After a change, the
 * fields, drawing and range are refreshed and the node is marked modified. Each Apply button is
 * enabled by edits in its row and disabled once that row is refilled from the curve.
 */
#include "blocks/maths/TransferFunctionDialog.h"

#include "blocks/common/NumberText.h"
#include "blocks/maths/TransferFunction.h"
#include "blocks/maths/TransferFunctionDialogDraw.h"
#include "programs/dialogs/TypedNumber.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Bounds of the range spin boxes; a stored limit beyond ±10000 is clamped by QSpinBox when shown.
const int rangeLimit = 10000;

} // namespace

TransferFunctionDialog::TransferFunctionDialog(QWidget* view, TransferFunction* block)
    : NodeDialog(view, block), block(block)
{
}

QWidget* TransferFunctionDialog::createCustomWidget(QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    draw = new TransferFunctionDialogDraw(page, block, this);
    // The stretch factor gives the drawing all spare height.
    layout->addWidget(draw, 1);
    layout->addWidget(createPointRow(page));
    layout->addWidget(createRangeRow(page));
    // Connections are made after both rows are filled, so setting their initial values enables
    // neither Apply button.
    connect(selector, &QSpinBox::valueChanged, this, &TransferFunctionDialog::selectorValueChanged);
    connect(pointApply, &QPushButton::clicked, this, &TransferFunctionDialog::applyClicked);
    connect(xEdit, &QLineEdit::textChanged, this, &TransferFunctionDialog::editTextChanged);
    connect(yEdit, &QLineEdit::textChanged, this, &TransferFunctionDialog::editTextChanged);
    connect(rangeApply, &QPushButton::clicked, this, &TransferFunctionDialog::applyRangeClicked);
    for (QSpinBox* box : rangeBoxes)
        connect(box, &QSpinBox::valueChanged, this, &TransferFunctionDialog::rangeValueChanged);
    return page;
}

QWidget* TransferFunctionDialog::createPointRow(QWidget* page)
{
    auto* row = new QWidget(page);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    //: Punkt:
    layout->addWidget(new QLabel(tr("Point:"), row));
    selector = new QSpinBox(row);
    // The selector counts points from 1, while positions in the curve start at 0.
    selector->setRange(1, int(block->curve().points().size()));
    selector->setValue(1);
    layout->addWidget(selector);
    layout->addStretch(1);
    layout->addWidget(new QLabel(QStringLiteral("x="), row));
    // For an empty list, value(0) yields a point at 0, 0 instead of failing.
    const TransferCurve::Point first = block->curve().points().value(0);
    xEdit = new QLineEdit(numberText(first.x), row);
    layout->addWidget(xEdit);
    layout->addStretch(1);
    layout->addWidget(new QLabel(QStringLiteral("y="), row));
    yEdit = new QLineEdit(numberText(first.y), row);
    layout->addWidget(yEdit);
    layout->addStretch(1);
    pointApply = new QPushButton(tr("Apply"), row);
    // Apply stays disabled until the x or y text is edited.
    pointApply->setEnabled(false);
    layout->addWidget(pointApply);
    return row;
}

QWidget* TransferFunctionDialog::createRangeRow(QWidget* page)
{
    auto* row = new QWidget(page);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The boxes run xmin, xmax, ymin, ymax, so the row reads "xmin < x < xmax, ymin < y < ymax";
    // an entry without text puts a stretch after its box instead.
    const QString between[4] = {QStringLiteral("< x <"), QString(), QStringLiteral("< y <"), QString()};
    for (int i = 0; i < 4; ++i) {
        rangeBoxes[i] = new QSpinBox(row);
        rangeBoxes[i]->setRange(-rangeLimit, rangeLimit);
        layout->addWidget(rangeBoxes[i]);
        if (!between[i].isEmpty())
            layout->addWidget(new QLabel(between[i], row));
        else
            layout->addStretch(1);
    }
    rangeApply = new QPushButton(tr("Apply"), row);
    layout->addWidget(rangeApply);
    updateRangeFields();
    return row;
}

void TransferFunctionDialog::editTextChanged(const QString&)
{
    pointApply->setEnabled(true);
}

void TransferFunctionDialog::rangeValueChanged(int)
{
    rangeApply->setEnabled(true);
}

void TransferFunctionDialog::selectorValueChanged(int n)
{
    // Converts the 1-based selector value to a list position for both the drawing and the fields.
    draw->setSelected(n - 1);
    showPoint(n - 1);
}

void TransferFunctionDialog::showPoint(int position)
{
    // An out-of-range position shows 0 for both coordinates.
    const TransferCurve::Point p = block->curve().points().value(position);
    // Blocking signals keeps the filling of the fields from enabling Apply.
    const QSignalBlocker xBlocker(xEdit);
    const QSignalBlocker yBlocker(yEdit);
    xEdit->setText(numberText(p.x));
    yEdit->setText(numberText(p.y));
}

void TransferFunctionDialog::applyClicked()
{
    const int position = selector->value() - 1;
    const TransferCurve::Point current = block->curve().points().value(position);
    bool ok = false;
    TransferCurve::Point p;
    // A coordinate that does not parse or is not finite keeps the point's current value on that
    // axis, so only the valid coordinate moves.
    p.x = typedNumber(xEdit->text(), &ok);
    if (!ok || !std::isfinite(p.x))
        p.x = current.x;
    p.y = typedNumber(yEdit->text(), &ok);
    if (!ok || !std::isfinite(p.y))
        p.y = current.y;
    // With widen set to true, the typed point is stored exactly and the range grows around it, so
    // the range fields are refreshed afterwards.
    block->movePoint(position, p, true);
    showPoint(position);
    draw->redraw();
    pointApply->setEnabled(false);
    updateRangeFields();
    setNodeModified();
}

void TransferFunctionDialog::applyRangeClicked()
{
    // The fields are refilled from the curve because fitRange may widen the range beyond what was
    // typed.
    block->setRange(rangeBoxes[0]->value(), rangeBoxes[1]->value(), rangeBoxes[2]->value(), rangeBoxes[3]->value());
    updateRangeFields();
    draw->redraw();
    setNodeModified();
}

void TransferFunctionDialog::updateRangeFields()
{
    const TransferCurve curve = block->curve();
    const int values[4] = {curve.xmin(), curve.xmax(), curve.ymin(), curve.ymax()};
    for (int i = 0; i < 4; ++i) {
        // Blocking signals stops the refill from re-enabling Apply through rangeValueChanged.
        const QSignalBlocker blocker(rangeBoxes[i]);
        rangeBoxes[i]->setValue(values[i]);
    }
    rangeApply->setEnabled(false);
}

void TransferFunctionDialog::pointSelected(int position)
{
    const TransferCurve curve = block->curve();
    // The maximum is updated first because points may have been added or removed; for noPoint,
    // nothing else changes.
    selector->setMaximum(int(curve.points().size()));
    if (position == TransferCurve::noPoint)
        return;
    const TransferCurve::Point chosen = curve.points().value(position);
    for (int i = 0; i < curve.points().size(); ++i) {
        const TransferCurve::Point& p = curve.points().at(i);
        // The first point with the same coordinates is chosen, so of two equal points the earlier
        // one is selected.
        if (p.x == chosen.x && p.y == chosen.y) {
            // The blocker suppresses valueChanged, and the explicit call then updates the drawing
            // and fields exactly once.
            const QSignalBlocker blocker(selector);
            selector->setValue(i + 1);
            selectorValueChanged(i + 1);
            return;
        }
    }
}

NodeDialog* TransferFunction::createDialog(QWidget* parent)
{
    return new TransferFunctionDialog(parent, this);
}
