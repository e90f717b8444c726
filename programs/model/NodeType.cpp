/*
 * Implements the descriptor of a node type: main type, subtype, flags, name, identifier,
 * per-subtype names, icons and data, and per-side maps of slot specs keyed by index from 0 without
 * gaps. The add methods append specs with the next index, and duplicateLastSlot and removeLastSlot
 * grow and shrink a side only at its end, which keeps the keys contiguous. layout derives the
 * frame, icon, select and text rects and then each slot's geometry from the slot counts. Copies
 * take content but keep their own geometry, so layout must run before a copy is shown. toByteArray
 * and decode carry the main type, flags, subtype, identifier and subtype data as bytes.
 */
#include "programs/model/NodeType.h"

#include "programs/canvas/EmbeddedImages.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <climits>

NodeType::NodeType() = default;

NodeType::NodeType(unsigned short maintype, unsigned short subtype, const QString& identifier)
    : m_maintype(maintype), m_subtype(subtype), m_identifier(identifier), m_needsBuild(false)
{
}

// If the bytes are malformed, decode returns early and the defaults stay.
NodeType::NodeType(const QByteArray& dragData) : m_needsBuild(false)
{
    decode(dragData);
}

NodeType::NodeType(const NodeType& other)
{
    copyContentFrom(other);
}

NodeType& NodeType::operator=(const NodeType& other)
{
    // A self-assignment is skipped.
    if (this != &other)
        copyContentFrom(other);
    return *this;
}

void NodeType::copyContentFrom(const NodeType& other)
{
    // The geometry stays: a copy is laid out by whoever shows it.
    m_maintype = other.m_maintype;
    // The subtype is atomic, and both sides use relaxed loads and stores.
    m_subtype.store(other.subtype(), std::memory_order_relaxed);
    m_flags = other.m_flags;
    m_name = other.m_name;
    m_identifier = other.m_identifier;
    m_subtypeNames = other.m_subtypeNames;
    m_subtypeIcons = other.m_subtypeIcons;
    m_subtypeData = other.m_subtypeData;
    for (int side = 0; side < 4; ++side)
        m_slotSpecs[side] = other.m_slotSpecs[side];
    m_needsBuild = false;
}

NodeType NodeType::withSubtype(unsigned short subtype) const
{
    NodeType copy(*this);
    // The value is stored directly, without setSubtype's fallback to 0.
    copy.m_subtype.store(subtype, std::memory_order_relaxed);
    return copy;
}

void NodeType::setName(const QString& name)
{
    m_name = name;
}

void NodeType::setFlags(unsigned flags)
{
    // Flags are OR-ed in, so this adds bits and never clears them: setting ChartElement and then
    // FunctionBlock leaves both set.
    m_flags |= flags;
    m_needsBuild = false;
}

void NodeType::setMaintype(unsigned short maintype)
{
    m_maintype = maintype;
    m_needsBuild = false;
}

void NodeType::addSubtype(const QString& name, const QString& icon)
{
    m_subtypeNames.append(name);
    m_subtypeIcons.append(icon);
    m_needsBuild = false;
}

void NodeType::addSubtypeData(int data)
{
    m_subtypeData.append(data);
    m_needsBuild = false;
}

void NodeType::setSubtypeName(unsigned index, const QString& name)
{
    // An index past the subtype list is ignored.
    if (index < subtypeCount())
        m_subtypeNames[static_cast<qsizetype>(index)] = name;
}

SlotSpec* NodeType::addSlot(int kind, const QString& name, int direction, int side)
{
    SlotSpec spec(kind, side, direction);
    spec.setName(name, 0);
    return addSlotSpec(spec);
}

SlotSpec* NodeType::addValueSlot(const QString& name, int direction, int side, float defaultValue)
{
    SlotSpec spec(SlotSpec::ValueKind, side, direction);
    spec.setName(name, 0);
    spec.setDefaultValue(defaultValue);
    return addSlotSpec(spec);
}

SlotSpec* NodeType::addVectorSlot(const QString& name, int direction, int side, const Vector& defaultValue)
{
    SlotSpec spec(SlotSpec::VectorKind, side, direction);
    spec.setName(name, 0);
    spec.setDefaultVector(defaultValue);
    return addSlotSpec(spec);
}

SlotSpec* NodeType::addImageSlot(const QString& name, int direction, int side)
{
    return addSlot(SlotSpec::ImageKind, name, direction, side);
}

SlotSpec* NodeType::addSegImageSlot(const QString& name, int direction, int side)
{
    return addSlot(SlotSpec::SegImageKind, name, direction, side);
}

SlotSpec* NodeType::addTransitionSlot(const QString& name, int direction, int side)
{
    return addSlot(SlotSpec::TransitionKind, name, direction, side);
}

// The spec is taken by reference because its index is written back before it is stored.
SlotSpec* NodeType::addSlotSpec(SlotSpec& spec)
{
    if (!isValidSide(spec.side()))
        return nullptr;
    QMap<int, SlotSpec>& sideMap = m_slotSpecs[spec.side() - 1];
    // The new index is the side's current count, so a side holding 2 specs gives the next one
    // index 2.
    spec.setIndex(static_cast<int>(sideMap.size()));
    auto stored = sideMap.insert(spec.index(), spec);
    m_needsBuild = false;
    // Returns a pointer to the stored copy in the side map, so the caller can go on setting it up.
    return &stored.value();
}

QString NodeType::subtypeName() const
{
    return subtypeName(subtype());
}

QString NodeType::subtypeName(unsigned index) const
{
    // An index past the list gives an empty string.
    if (index >= subtypeCount())
        return QString();
    return m_subtypeNames.at(static_cast<qsizetype>(index));
}

void NodeType::setSubtype(unsigned short subtype)
{
    // An out-of-range subtype falls back to 0, except that any value is kept while no subtypes are
    // listed.
    m_subtype.store((subtype < subtypeCount() || subtypeCount() == 0) ? subtype : 0, std::memory_order_relaxed);
}

QPixmap NodeType::icon() const
{
    return icon(subtype());
}

QPixmap NodeType::icon(unsigned index) const
{
    if (index >= static_cast<unsigned>(m_subtypeIcons.size()))
        return QPixmap();
    const QString& name = m_subtypeIcons.at(static_cast<qsizetype>(index));
    // An empty icon name yields a null pixmap without a lookup.
    if (name.isEmpty())
        return QPixmap();
    return EmbeddedImages::pixmap(name);
}

int NodeType::subtypeData(unsigned index) const
{
    // A missing data entry reads as 0.
    if (index >= static_cast<unsigned>(m_subtypeData.size()))
        return 0;
    return m_subtypeData.at(static_cast<qsizetype>(index));
}

int NodeType::helpId() const
{
    // FunctionBlock is tested first: maintype 5 with subtype 2 gives (10005) * 10 + 2 = 100052.
    if (m_flags & FunctionBlock)
        return (m_maintype + 10000) * 10 + subtype();
    if (m_flags & ChartElement)
        return (m_maintype + 20000) * 10 + subtype();
    return 0;
}

unsigned NodeType::slotCount() const
{
    unsigned count = 0;
    for (int side = 1; side <= 4; ++side)
        count += slotCount(side);
    return count;
}

unsigned NodeType::slotCount(int side) const
{
    if (!isValidSide(side))
        return 0;
    return static_cast<unsigned>(m_slotSpecs[side - 1].size());
}

const SlotSpec& NodeType::slotSpec(int side, unsigned index) const
{
    // An index above INT_MAX cannot be a map key, so the shared empty spec is returned.
    if (!isValidSide(side) || index > static_cast<unsigned>(INT_MAX))
        return SlotSpec::empty();
    const QMap<int, SlotSpec>& sideMap = m_slotSpecs[side - 1];
    auto found = sideMap.constFind(static_cast<int>(index));
    return found == sideMap.constEnd() ? SlotSpec::empty() : found.value();
}

const SlotSpec& NodeType::lastSlotSpec(int side) const
{
    const unsigned count = slotCount(side);
    if (count == 0)
        return SlotSpec::empty();
    // count - 1 is the last key only because a side's indices run from 0 without gaps.
    return slotSpec(side, count - 1);
}

const SlotSpec& NodeType::slotSpecAt(unsigned n) const
{
    for (int side = 1; side <= 4; ++side) {
        const unsigned count = slotCount(side);
        if (n < count)
            return slotSpec(side, n);
        n -= count;
    }
    return SlotSpec::empty();
}

bool NodeType::duplicateLastSlot(int side)
{
    if (slotCount(side) == 0)
        return false;
    // This is a copy, not a reference, because lastSlotSpec refers into the same map that
    // addSlotSpec inserts into.
    SlotSpec copy = lastSlotSpec(side);
    // The copy takes the next name, so "In3" becomes "In4" and "In" becomes "In0".
    copy.setName(nextName(copy.name()), 0);
    addSlotSpec(copy);
    return true;
}

bool NodeType::removeLastSlot(int side)
{
    const unsigned count = slotCount(side);
    if (count == 0)
        return false;
    m_slotSpecs[side - 1].remove(static_cast<int>(count - 1));
    return true;
}

void NodeType::setSlotSubtypes(int subtype)
{
    // Every spec on every side takes the subtype.
    for (auto& sideMap : m_slotSpecs) {
        for (SlotSpec& spec : sideMap)
            spec.setSubtype(subtype);
    }
}

namespace {

bool isDigit(QChar c)
{
    // Only ASCII 0 to 9 count as digits.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Adds one to a run of decimal digits of any length; leading zeros are dropped.
QString incrementDigits(const QString& digits)
{
    QString number = digits;
    // Leading zeros are dropped but one digit is kept: "007" becomes "7" and "000" becomes "0".
    while (number.size() > 1 && number.at(0) == QLatin1Char('0'))
        number.remove(0, 1);
    // The carry runs from the right: "199" gives "200", and "99" turns into "00" and then gets a 1
    // prepended, giving "100".
    for (qsizetype i = number.size() - 1; i >= 0; --i) {
        if (number.at(i) != QLatin1Char('9')) {
            number[i] = QChar(number.at(i).unicode() + 1);
            return number;
        }
        number[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + number;
}

} // namespace

QString NodeType::nextName(const QString& name)
{
    bool isNumber = false;
    const qlonglong value = name.toLongLong(&isNumber);
    // Only names that round-trip as integers take this path: "7" gives "8" and "-3" gives "-2",
    // while "07" falls through. LLONG_MAX is excluded so the +1 cannot overflow.
    if (isNumber && QString::number(value) == name && value < LLONG_MAX)
        return QString::number(value + 1);
    if (name.isEmpty())
        return QStringLiteral("0");
    if (!isDigit(name.back()))
        return name + QLatin1Char('0');
    qsizetype digits = 0;
    // Trailing digits are counted but the first character is never included. "A09" keeps "A" and
    // gives "A10", and "07" keeps "0" and gives "08".
    while (digits < name.size() - 1 && isDigit(name.at(name.size() - 1 - digits)))
        ++digits;
    const qsizetype keep = name.size() - digits;
    return name.left(keep) + incrementDigits(name.mid(keep));
}

void NodeType::layout()
{
    // Worked case with 2 left slots, 1 right slot and none on top or bottom: the frame is (4, 2,
    // 47, 27) and the icon is (15, 3, 25, 25).
    const int left = static_cast<int>(leftSlotCount());
    const int right = static_cast<int>(rightSlotCount());
    const int top = static_cast<int>(topSlotCount());
    const int bottom = static_cast<int>(bottomSlotCount());
    const int vertical = std::max(left, right);
    const int horizontal = std::max(top, bottom);

    // The frame is inset 2 pixels, or 4 when that edge carries slots or the crossing sides carry 3
    // or more.
    const int frameLeft = (left == 0 && horizontal < 3) ? 2 : 4;
    const int frameTop = (top == 0 && vertical < 3) ? 2 : 4;
    int height = 0;
    if (vertical <= 2) {
        // With at most two slots per side the size is a fixed 27, plus 10 for each populated
        // opposite side.
        height = 27 + (top > 0 ? 10 : 0) + (bottom > 0 ? 10 : 0);
    } else {
        const int k = vertical == 3 ? 1 : 2;
        // From three slots on, the pitch is 12: four slots with a top side give 12 * 4 - 1 + 24 =
        // 71.
        height = 12 * vertical - 1 + (top > 0 ? 12 * k : 0) + (bottom > 0 ? 12 * k : 0);
    }
    int width = 0;
    if (horizontal <= 2)
        width = 27 + (left > 0 ? 10 : 0) + (right > 0 ? 10 : 0);
    else
        width = 12 * horizontal - 1 + (left > 0 ? 6 : 0) + (right > 0 ? 6 : 0);
    m_frameRect = QRect(frameLeft, frameTop, width, height);

    const QRect& frame = m_frameRect;
    QRect icon(0, 0, 25, 25);
    // The 25-by-25 icon is centred in the frame, then pushed to keep 11 pixels clear of any edge
    // that carries slots.
    icon.moveTopLeft(QPoint((frame.left() + frame.right()) / 2 - 12, (frame.top() + frame.bottom()) / 2 - 12));
    if (left > 0 && icon.left() < frame.left() + 11)
        icon.moveLeft(frame.left() + 11);
    if (top > 0 && icon.top() < frame.top() + 11)
        icon.moveTop(frame.top() + 11);
    if (right > 0 && icon.right() > frame.right() - 11)
        icon.moveRight(frame.right() - 11);
    if (bottom > 0 && icon.bottom() > frame.bottom() - 11)
        icon.moveBottom(frame.bottom() - 11);
    m_iconRect = icon;
    m_iconCentre = QPoint((icon.left() + icon.right()) / 2, (icon.top() + icon.bottom()) / 2);

    for (int side = 1; side <= 4; ++side)
        layoutSide(side, frame);

    // The select rect is the frame grown by 2 pixels on every side.
    m_selectRect = QRect(frame.left() - 2, frame.top() - 2, frame.width() + 4, frame.height() + 4);
    // The text rect has no size and only anchors the caption just below the select rect.
    m_textRect = QRect(QPoint(m_selectRect.left() + 2, m_selectRect.bottom() + 1), QSize(0, 0));
}

void NodeType::layoutSide(int side, const QRect& frame)
{
    QMap<int, SlotSpec>& sideMap = m_slotSpecs[side - 1];
    const int n = static_cast<int>(sideMap.size());
    if (n == 0)
        return;
    const bool alongY = side == SlotSpec::Left || side == SlotSpec::Right;
    const int middle =
        alongY ? (m_iconRect.top() + m_iconRect.bottom()) / 2 : (m_iconRect.left() + m_iconRect.right()) / 2;
    // Slots sit 12 apart, centred on the icon's middle. For 3 slots with middle 15, the first is
    // at 15 - 12 - 5 = -2, so the centre slot spans 10 to 20. For 2 slots, the first is at 15 - 12
    // + 1 = 4, which leaves 15 in the gap between them.
    const int first = (n % 2 == 1) ? middle - ((n - 1) / 2) * 12 - 5 : middle - (n / 2) * 12 + 1;
    static const QPoint tipOffsets[4] = {QPoint(0, 5), QPoint(11, 5), QPoint(0, -11), QPoint(0, 22)};
    const QPoint dockOffset(5, 5);
    int along = first;
    // The map iterates by ascending key, so placement order follows slot index.
    for (SlotSpec& spec : sideMap) {
        QPoint topLeft;
        switch (side) {
        case SlotSpec::Left: topLeft = QPoint(frame.left(), along); break;
        // Right and bottom slots start 10 pixels inside the frame edge, so their 11-pixel box ends
        // on that edge.
        case SlotSpec::Right: topLeft = QPoint(frame.right() - 10, along); break;
        case SlotSpec::Top: topLeft = QPoint(along, frame.top()); break;
        default: topLeft = QPoint(along, frame.bottom() - 10); break;
        }
        spec.setGeometry(QRect(topLeft, QSize(11, 11)), tipOffsets[side - 1], dockOffset);
        along += 12;
    }
}

QByteArray NodeType::toByteArray() const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // QDataStream writes big-endian by default. Names, icons and slot specs are not written, so
    // decode restores only these fields.
    out << quint16(m_maintype) << quint32(m_flags) << quint16(subtype());
    out << quint32(m_identifier.size());
    for (QChar c : m_identifier)
        out << quint16(c.unicode());
    out << quint16(m_subtypeData.size());
    for (int entry : m_subtypeData)
        out << qint32(entry);
    return data;
}

void NodeType::decode(const QByteArray& dragData)
{
    QDataStream in(dragData);
    // Bytes left to read, measured from the device position.
    auto remaining = [&]() { return dragData.size() - in.device()->pos(); };
    quint16 maintype = 0;
    quint32 flags = 0;
    quint16 subtype = 0;
    quint32 identifierLength = 0;
    in >> maintype >> flags >> subtype >> identifierLength;
    // The length is checked against the remaining bytes at 2 per unit before reserving: a length
    // of 1000 with 10 bytes left is rejected.
    if (in.status() != QDataStream::Ok || identifierLength > quint64(remaining()) / 2)
        return;
    QString identifier;
    identifier.reserve(static_cast<qsizetype>(identifierLength));
    for (quint32 i = 0; i < identifierLength; ++i) {
        quint16 unit = 0;
        in >> unit;
        identifier.append(QChar(unit));
    }
    quint16 dataCount = 0;
    in >> dataCount;
    // Each data entry needs 4 bytes, so a count larger than the remaining bytes allow is rejected.
    if (in.status() != QDataStream::Ok || dataCount > quint64(remaining()) / 4)
        return;
    QList<int> entries;
    for (quint16 i = 0; i < dataCount; ++i) {
        qint32 entry = 0;
        in >> entry;
        entries.append(entry);
    }
    if (in.status() != QDataStream::Ok)
        return;
    // Fields are assigned only after a complete read, so a failed decode leaves the descriptor
    // unchanged.
    m_maintype = maintype;
    m_flags = flags;
    m_subtype.store(subtype, std::memory_order_relaxed);
    m_identifier = identifier;
    m_subtypeData = entries;
}
