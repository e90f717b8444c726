/*
 * Locates the largest region of the selected colour class in a segmented image and puts out its
 * centre as an offset from the image centre, its area and a found flag. The class list arrives
 * from the segmenter through receive and is held under m_mutex for the dialog and readInputs;
 * selection and options are atomics. readInputs takes the image handle, step searches and marks
 * the centre, and writeOutputs writes the outputs and releases the handle.
 */
#include "vision/blocks/SegExtractor.h"

#include "blocks/common/SlotAccess.h"
#include "imaging/images/ImagePool.h"
#include "imaging/images/ImageSizes.h"
#include "imaging/images/XKDConMultiPoints.h"
#include "imaging/images/XKDImage.h"
#include "imaging/segmentation/XKDConSegments.h"
#include "programs/model/NodeFactory.h"
#include "programs/model/SegImageSlot.h"
#include "programs/model/Slot.h"
#include "vision/blocks/dialogs/SegExtractorDialog.h"

#include <cmath>
#include <mutex>

SegExtractor::SegExtractor(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
    // Centres the region for the initial size index so the first outputs are zero offsets.
    SegExtractor::reset();
}

SegExtractor::~SegExtractor()
{
    deleteDialog(); // it reaches the image link
    // Gives a still held image handle back to the pool, if the pool still exists.
    if (!m_image.isNone() && ImagePool::global())
        ImagePool::global()->release(m_image);
}

NodeType SegExtractor::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QObject::tr("SegExtractor", "SegExtrahierer"));
        type.setFlags(NodeType::FunctionBlock | NodeType::ImageCycle);
        type.setMaintype(maintype);
        type.addSubtype(QObject::tr("Segment extractor", "Segmente extrahieren"), QStringLiteral("segextractor.png"));
        type.addSegImageSlot(QObject::tr("Segmented image", "Segmentiertes Bild"), SlotSpec::Input, SlotSpec::Left);
        type.addValueSlot(QObject::tr("Selected segment"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QObject::tr("X"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        type.addValueSlot(QObject::tr("Y"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        type.addValueSlot(QObject::tr("area", "Fläche"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        type.addValueSlot(QObject::tr("segment found", "Segment gefunden"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        nodeFactories().insert(maintype, &SegExtractor::create);
    }
    return type;
}

StateNode* SegExtractor::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new SegExtractor(owner, canvas, type.subtype(), id);
}

void SegExtractor::setSelectedSegment(int index)
{
    // A class beyond the current list is kept: it searches nothing until the list grows.
    m_selectedSegment.store(index >= 0 ? index : -1);
}

void SegExtractor::setParameters(QMap<QString, QString> parameters)
{
    // Stored before the segmenter's list arrives, so only the lower bound applies here.
    const int selected = parameters.value(QStringLiteral("selectedSegment")).toInt();
    // A missing or unparsable key reads 0, which selects the first class.
    m_selectedSegment.store(selected >= 0 ? selected : -1);
    fullImageShown.store(parameters.value(QStringLiteral("fullImageShown")) == QStringLiteral("1"));
    // Always overwritten: a missing key sets 0, and a negative value is kept here but read as 0 by
    // step and parameters.
    minSegmentArea.store(parameters.value(QStringLiteral("minSegmentArea")).toInt());
}

QMap<QString, QString> SegExtractor::parameters() const
{
    return {{QStringLiteral("selectedSegment"), QString::number(m_selectedSegment.load())},
            {QStringLiteral("fullImageShown"), fullImageShown.load() ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("minSegmentArea"), QString::number(std::max(0, minSegmentArea.load()))}};
}

void SegExtractor::receive(void* data, Slot* target, Slot*)
{
    if (!data || !target || !target->isInput())
        return;
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto* list = static_cast<const SegmentList*>(data);
    // A list sent from this block's own storage is not copied onto itself.
    if (list != &m_segments)
        m_segments = *list;
    // The mutex is released before the dialog update is requested.
    lock.unlock();
    imageLink.requestUpdate(1);
}

SegmentList SegExtractor::segments() const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_segments;
}

int SegExtractor::segmentCount() const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return static_cast<int>(m_segments.size());
}

void SegExtractor::reset()
{
    int width = 0;
    int height = 0;
    // For a 320x240 size the centre is 160, 120, so the X and Y outputs read 0 and the area 0.
    imageSizeOfIndex(m_sizeIndex, width, height);
    m_foundRegion = -1;
    m_region = SegmentRegion {};
    m_region.centreX = static_cast<std::uint16_t>(width / 2);
    m_region.centreY = static_cast<std::uint16_t>(height / 2);
}

void SegExtractor::readInputs()
{
    auto* input = dynamic_cast<SegImageSlot*>(slot(SlotSpec::Left, 0));
    m_image = input ? input->image() : ImageHandle {};
    Slot* selection = slot(SlotSpec::Left, 1);
    if (selection && !selection->connectedNodes().isEmpty()) {
        // The input counts classes from 1 and is truncated: 2.7 picks index 1, and 0 or anything
        // past the list count gives -1. Unlike setSelectedSegment, a class beyond the list is not
        // kept.
        const int value = static_cast<int>(std::trunc(SlotAccess::value(*this, 1)));
        const int count = segmentCount();
        const int selected = value >= 1 && value <= count ? value - 1 : -1;
        if (m_selectedSegment.exchange(selected) != selected)
            imageLink.requestUpdate(1);
    }
}

int SegExtractor::step()
{
    if (m_image.isNone()) {
        reset();
        return 0;
    }
    // An image missing from the pool only clears the found flag; the handle is still released in
    // writeOutputs.
    XKDImage* image = ImagePool::global()->image(m_image);
    if (!image) {
        m_foundRegion = -1;
        return 0;
    }
    if (m_image.sizeIndex != m_sizeIndex) {
        // The stored region belongs to the other size: centred anew, so that no region still
        // reads 0 and no position of the old size is put out against the new centre.
        m_sizeIndex = m_image.sizeIndex;
        reset();
    }
    auto* result = dynamic_cast<XKDConSegments*>(image->findContainer(XKDContainer::Segments, std::string()));
    if (!result) {
        m_foundRegion = -1;
        return 0;
    }
    SegmentRegion found;
    // A result of -1 means no region; the minimum area is sent as at least 0.
    m_foundRegion = result->largestRegion(m_selectedSegment.load(), found,
                                          static_cast<std::uint32_t>(std::max(0, minSegmentArea.load())));
    // On a miss the previous region stays, so X, Y and area repeat their last values while the
    // found output is 0.
    if (m_foundRegion != -1) {
        m_region = found;
        // The centre is marked in the image as a named point container for display.
        if (auto* points = dynamic_cast<XKDConMultiPoints*>(image->addContainer(XKDContainer::MultiPoints))) {
            points->points.push_back(XKDConMultiPoints::point(found.centreX, found.centreY));
            points->setName("centerofmass");
        }
    }
    imageLink.setImageCopy(m_image);
    return 0;
}

void SegExtractor::writeOutputs()
{
    int width = 0;
    int height = 0;
    imageSizeOfIndex(m_sizeIndex, width, height);
    // Offsets are centre minus region centre: width 320 and centreX 100 put out 60, positive when
    // the region lies left of the centre.
    SlotAccess::setValue(*this, 0, static_cast<float>(width / 2 - m_region.centreX));
    SlotAccess::setValue(*this, 1, static_cast<float>(height / 2 - m_region.centreY));
    SlotAccess::setValue(*this, 2, static_cast<float>(m_region.area));
    SlotAccess::setValue(*this, 3, m_foundRegion != -1 ? 1.0f : 0.0f);
    // The handle taken in readInputs is given back here, after step.
    if (!m_image.isNone())
        ImagePool::global()->release(m_image);
}

NodeDialog* SegExtractor::createDialog(QWidget* parent)
{
    return new SegExtractorDialog(parent, this);
}
