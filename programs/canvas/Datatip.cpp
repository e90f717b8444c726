/*
 * Shows one slot's current value as a small label pixmap placed beside the slot on the scene.
 * updateText reads the slot by its kind and renders again only when the value differs from the
 * last one drawn. render builds the pixmap, turning it for top and bottom slots, then places it
 * through setAnchor at the stored anchor. Hidden tips skip updates, so showValue shows the tip
 * before updating it.
 */
#include "programs/canvas/Datatip.h"

#include "programs/canvas/LabelPixmap.h"
#include "programs/model/Slot.h"
#include "programs/model/ValueSlot.h"
#include "programs/model/VectorSlot.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QTransform>

namespace {

QString withoutZeroDecimals(QString text)
{
    // Every ".00" goes, so 3.00 gives "3" and (1.00 , 2.50) gives "(1 , 2.50)"; 2.50 keeps its
    // zero.
    return text.remove(QStringLiteral(".00"));
}

} // namespace

Datatip::Datatip(QGraphicsScene* canvas, Slot* slot) : m_slot(slot), m_kind(slot->kind())
{
    setVisible(false);
    if (canvas)
        canvas->addItem(this);
    setZValue(tipZ);
    setPen(Qt::NoPen);
}

QString Datatip::valueText(float value)
{
    return withoutZeroDecimals(QString::number(value, 'f', 2));
}

QString Datatip::vectorText(const Vector& value)
{
    return withoutZeroDecimals(
        QStringLiteral("(%1 , %2)").arg(QString::number(value.x(), 'f', 2), QString::number(value.y(), 'f', 2)));
}

void Datatip::setAnchor(const QPoint& anchor)
{
    m_anchorX = anchor.x();
    m_anchorY = anchor.y();
    const int pw = m_pixmap.width();
    const int ph = m_pixmap.height();
    const int sh = m_slot->spec().rect().height();
    // Left tips end two pixels before the anchor and right tips start two after it, both centred
    // vertically on it.
    switch (m_slot->spec().side()) {
    case SlotSpec::Left: setPos(m_anchorX - pw - 2, m_anchorY - ph / 2); break;
    case SlotSpec::Right: setPos(m_anchorX + 2, m_anchorY - ph / 2); break;
    case SlotSpec::Top: setPos(m_anchorX, m_anchorY - ph + sh - 2); break;
    case SlotSpec::Bottom: setPos(m_anchorX, m_anchorY - sh + 2); break;
    default: break;
    }
}

void Datatip::updateText()
{
    if (!isVisible())
        return;
    // A pixmap not yet rendered has width 0, so the first update draws even when the value equals
    // the initial 0.
    const bool first = m_pixmap.width() == 0;
    if (m_kind == SlotSpec::ValueKind) {
        ValueSlot* slot = m_slot->toValueSlot();
        const float value = slot ? slot->value() : 0.0f;
        // A NaN value never equals the last one, so it renders again on every update.
        if (first || !(value == m_lastValue)) {
            m_lastValue = value;
            render(valueText(value));
        }
    } else if (m_kind == SlotSpec::VectorKind) {
        VectorSlot* slot = m_slot->toVectorSlot();
        const Vector value = slot ? slot->value() : Vector();
        if (first || value != m_lastVector) {
            m_lastVector = value;
            render(vectorText(value));
        }
    } else if (m_kind == SlotSpec::ImageKind) {
        if (first || !m_imageLabel) {
            render(tr("IMG"));
            m_imageLabel = true;
        }
    }
}

void Datatip::showValue()
{
    show();
    updateText();
}

void Datatip::render(const QString& text)
{
    m_pixmap = renderLabelPixmap(text);

    const int side = m_slot->spec().side();
    if (side == SlotSpec::Top || side == SlotSpec::Bottom)
        m_pixmap = m_pixmap.transformed(QTransform().rotate(-90));
    setRect(0, 0, m_pixmap.width(), m_pixmap.height());
    // Placing again is needed because the position depends on the pixmap's size, which new text
    // can change.
    setAnchor(QPoint(m_anchorX, m_anchorY));
    update();
}

void Datatip::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->drawPixmap(0, 0, m_pixmap);
}
