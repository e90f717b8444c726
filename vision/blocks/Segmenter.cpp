/*
 * Classifies each input image into the taught colour classes and passes it on with its
 * segmentation. The class list is shared by the image thread and the dialog under m_mutex; every
 * change goes through changeSegments, which also rebuilds the engine and pushes the list to the
 * blocks at the output. Per image, readInputs takes the handle, step segments it under the lock
 * and shows it unless frozen, and writeOutputs hands it to the output slot. Each class is saved
 * under 1-based keys such as name<n> and meanColor<n>.
 */
#include "vision/blocks/Segmenter.h"

#include "imaging/images/ImagePool.h"
#include "imaging/images/XKDImage.h"
#include "programs/model/ImageSlot.h"
#include "programs/model/NodeFactory.h"
#include "programs/model/SegImageSlot.h"
#include "programs/model/Slot.h"
#include "vision/blocks/dialogs/SegmenterDialog.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

// Unpacks the low 24 bits as three channel bytes from high to low: 0xFF8000 gives 255, 128, 0.
SegmentDescription::Colour colourOf(unsigned value)
{
    return {static_cast<std::uint8_t>((value >> 16) & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF),
            static_cast<std::uint8_t>(value & 0xFF)};
}

unsigned valueOf(const SegmentDescription::Colour& colour)
{
    return (unsigned(colour[0]) << 16) | (unsigned(colour[1]) << 8) | colour[2];
}

// One stored segment, or false when one of its keys drops it.
bool readSegment(const QMap<QString, QString>& parameters, unsigned number, SegmentDescription& segment)
{
    const QString name = QStringLiteral("name%1").arg(number);
    if (!parameters.contains(name))
        return false;
    // toLatin1 turns characters outside Latin-1 into '?', and parameters writes names back with
    // fromLatin1.
    segment.setName(parameters.value(name).toLatin1().toStdString());
    bool ok = false;
    // Must parse as an unsigned number; only its low 24 bits are used.
    const unsigned mean = parameters.value(QStringLiteral("meanColor%1").arg(number)).toUInt(&ok);
    if (!ok)
        return false;
    segment.setMeanColor(colourOf(mean & 0xFFFFFFu));
    if (!segment.setColorIndexText(parameters.value(QStringLiteral("colorIndex%1").arg(number)).toStdString()))
        return false;
    // A missing or unparsable format reads 0 and is accepted; 4 or more drops the class.
    const unsigned format = parameters.value(QStringLiteral("colorFormat%1").arg(number)).toUInt();
    if (format >= 4)
        return false;
    segment.setColorFormat(static_cast<int>(format));
    segment.setChannelsUsedText(parameters.value(QStringLiteral("channelsUsed%1").arg(number)).toStdString());
    return true;
}

// The numbers n of the keys "name<n>", in ascending order.
std::vector<unsigned> storedNameNumbers(const QMap<QString, QString>& parameters)
{
    std::vector<unsigned> numbers;
    const QString prefix = QStringLiteral("name");
    for (auto key = parameters.keyBegin(); key != parameters.keyEnd(); ++key) {
        if (!key->startsWith(prefix))
            continue;
        bool ok = false;
        // The text after the prefix: "name" alone or "nameX" fails to parse.
        const unsigned number = QStringView(*key).mid(prefix.size()).toUInt(&ok);
        // Only the key text the numbers are written as: "name%1" of a plain decimal.
        if (ok && QStringLiteral("name%1").arg(number) == *key)
            numbers.push_back(number);
    }
    // QMap orders keys as text, "name10" before "name2", so the numbers are sorted again.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

Segmenter::Segmenter(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

Segmenter::~Segmenter()
{
    deleteDialog(); // it reaches the image link and the segment list
    if (!m_image.isNone() && ImagePool::global())
        ImagePool::global()->release(m_image);
}

NodeType Segmenter::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QObject::tr("Segmenter", "Segmentierer"));
        type.setFlags(NodeType::FunctionBlock | NodeType::ImageCycle);
        type.setMaintype(maintype);
        type.addSubtype(QObject::tr("Segmenter", "Segmentierer"), QStringLiteral("segmenter.png"));
        type.addImageSlot(QObject::tr("Image", "Bild"), SlotSpec::Input, SlotSpec::Left);
        type.addSegImageSlot(QObject::tr("Segmented image", "Segmentiertes Bild"), SlotSpec::Output, SlotSpec::Right);
        nodeFactories().insert(maintype, &Segmenter::create);
    }
    return type;
}

StateNode* Segmenter::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new Segmenter(owner, canvas, type.subtype(), id);
}

void Segmenter::setParameters(QMap<QString, QString> parameters)
{
    const unsigned count = parameters.value(QStringLiteral("numberSegments")).toUInt();
    editSegmentsShown.store(parameters.value(QStringLiteral("editSegmentsShown")) == QStringLiteral("1"));
    SegmentList loaded;
    // A number without a name key is skipped, so only the stored names need visiting: a count
    // near the top of its range neither wraps a counter nor walks through empty numbers.
    for (const unsigned number : storedNameNumbers(parameters)) {
        // Numbers outside 1..numberSegments are ignored, and gaps are allowed: name1 and name3
        // with a count of 3 load two classes, numbered 1 and 2 at the next save.
        if (number < 1 || number > count)
            continue;
        SegmentDescription segment;
        if (readSegment(parameters, number, segment))
            loaded.push_back(segment);
    }
    // The loaded classes are added after any already held, in one change so the engine is rebuilt
    // and the list pushed once.
    changeSegments([&loaded](SegmentList& list) { list.splice(list.end(), loaded); });
}

QMap<QString, QString> Segmenter::parameters() const
{
    QMap<QString, QString> result;
    // A copy taken under the lock; the keys are built without holding it.
    const SegmentList list = segments();
    result.insert(QStringLiteral("numberSegments"), QString::number(list.size()));
    int number = 1;
    for (const SegmentDescription& segment : list) {
        result.insert(QStringLiteral("name%1").arg(number), QString::fromLatin1(segment.name().c_str()));
        result.insert(QStringLiteral("meanColor%1").arg(number), QString::number(valueOf(segment.meanColor())));
        result.insert(QStringLiteral("colorIndex%1").arg(number), QString::fromStdString(segment.colorIndexText()));
        result.insert(QStringLiteral("colorFormat%1").arg(number), QString::number(segment.colorFormat()));
        result.insert(QStringLiteral("channelsUsed%1").arg(number), QString::fromStdString(segment.channelsUsedText()));
        ++number;
    }
    result.insert(QStringLiteral("editSegmentsShown"),
                  editSegmentsShown.load() ? QStringLiteral("1") : QStringLiteral("0"));
    return result;
}

// Expects m_mutex held: the receivers get a pointer to the list itself, and the lock keeps it from
// changing while they read it.
void Segmenter::rebuildAndPushLocked()
{
    m_engine.setSegments(m_segments);
    if (Slot* output = slot(SlotSpec::Right, 0))
        output->sendToConnected(&m_segments);
}

void Segmenter::changeSegments(const std::function<void(SegmentList&)>& change)
{
    // Change, rebuild and push share one lock, so segment never runs the engine against a list it
    // was not built from.
    std::unique_lock<std::mutex> lock(m_mutex);
    change(m_segments);
    rebuildAndPushLocked();
}

SegmentList Segmenter::segments() const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_segments;
}

void Segmenter::connectionChanged(Slot* changed)
{
    // A changed output connection gets the current list at once.
    if (changed && !changed->isInput()) {
        std::unique_lock<std::mutex> lock(m_mutex);
        changed->sendToConnected(&m_segments);
    }
}

void Segmenter::reset()
{
    // Each reset sends the list again to the blocks at the output.
    std::unique_lock<std::mutex> lock(m_mutex);
    if (Slot* output = slot(SlotSpec::Right, 0))
        output->sendToConnected(&m_segments);
}

void Segmenter::readInputs()
{
    Slot* input = slot(SlotSpec::Left, 0);
    ImageSlot* imageInput = input ? input->toImageSlot() : nullptr;
    m_image = imageInput ? imageInput->image() : ImageHandle {};
}

void Segmenter::segment(XKDImage& image)
{
    // Same mutex as changeSegments, so a list change waits for a running segmentation and the
    // reverse.
    std::unique_lock<std::mutex> lock(m_mutex);
    m_engine.segment(image);
}

int Segmenter::step()
{
    if (m_image.isNone())
        return 0;
    // The engine is given the pooled image itself, the one writeOutputs then passes downstream.
    if (XKDImage* image = ImagePool::global()->image(m_image))
        segment(*image);
    // While frozen the dialog keeps its current image.
    if (!freeze.load())
        imageLink.setImageCopy(m_image);
    return 0;
}

void Segmenter::writeOutputs()
{
    auto* output = dynamic_cast<SegImageSlot*>(slot(SlotSpec::Right, 0));
    if (output) {
        output->setImage(m_image);
    } else if (!m_image.isNone()) {
        ImagePool::global()->release(m_image);
    }
    // Cleared so the destructor does not release a handle already passed on or released.
    m_image = ImageHandle {};
}

NodeDialog* Segmenter::createDialog(QWidget* parent)
{
    return new SegmenterDialog(parent, this);
}
