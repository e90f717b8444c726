/*
 * Finds a line edge in each input image: step turns the image into an edge image through
 * LineEdgeImage, using the threshold from the second input, and picks the strongest edge column of
 * the chosen polarity in a band of rows at the bottom. readInputs fetches the image handle and
 * inputs, step gives the handle back to the pool, and writeOutputs puts out the column's offset
 * from the centre and a found flag. The dialog writes searchHeight and edgeType while the image
 * thread reads them, and the edge image reaches the dialog only through imageLink.
 */
#include "vision/blocks/LineDetector.h"

#include "blocks/common/SlotAccess.h"
#include "imaging/images/ImagePool.h"
#include "imaging/images/XKDConMultiPoints.h"
#include "imaging/images/XKDImage.h"
#include "programs/model/ImageSlot.h"
#include "programs/model/NodeFactory.h"
#include "programs/model/Slot.h"
#include "vision/blocks/dialogs/LineDetectorDialog.h"

LineDetector::LineDetector(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
{
}

LineDetector::~LineDetector()
{
    deleteDialog(); // it reaches the image link
}

NodeType LineDetector::nodeType()
{
    // Built on the first call only; that call also enters create in the node factories under
    // maintype, so blocks of this type can be made only after nodeType has run once.
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QObject::tr("LineDetector", "LinienErkenner"));
        type.setFlags(NodeType::FunctionBlock | NodeType::ImageCycle);
        type.setMaintype(maintype);
        type.addSubtype(QObject::tr("Line detector", "Linien Erkenner"), QStringLiteral("linedetector.png"));
        type.addImageSlot(QObject::tr("image", "Bild"), SlotSpec::Input, SlotSpec::Left);
        type.addValueSlot(QObject::tr("Threshold"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QObject::tr("EdgeType"), SlotSpec::Input, SlotSpec::Left, 0.0f);
        type.addValueSlot(QObject::tr("LineX"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        type.addValueSlot(QObject::tr("Line found"), SlotSpec::Output, SlotSpec::Right, 0.0f);
        nodeFactories().insert(maintype, &LineDetector::create);
    }
    return type;
}

StateNode* LineDetector::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new LineDetector(owner, canvas, type.subtype(), id);
}

void LineDetector::setEdgeType(int value)
{
    // Any nonzero value counts as 1, so 5 and -3 both select edge type 1.
    const int type = value != 0 ? 1 : 0;
    // The open dialog's button follows a change that did not come from it.
    if (edgeType.exchange(type) != type)
        imageLink.requestUpdate(1);
}

void LineDetector::setParameters(QMap<QString, QString> parameters)
{
    bool ok = false;
    const int height = parameters.value(QStringLiteral("searchHeight")).toInt(&ok);
    if (ok)
        searchHeight.store(height);
    // The range check runs on whatever is stored, parsed or not: "60" is stored and then replaced
    // by 20, and a missing key leaves the old value to be checked.
    if (searchHeight.load() < 0 || searchHeight.load() > maximumSearchHeight)
        searchHeight.store(defaultSearchHeight);
    const int type = parameters.value(QStringLiteral("edgeType")).toInt(&ok);
    if (ok)
        setEdgeType(type);
}

QMap<QString, QString> LineDetector::parameters() const
{
    return {{QStringLiteral("fullImageShown"), m_fullImageShown ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("searchHeight"), QString::number(searchHeight.load())},
            {QStringLiteral("edgeType"), QString::number(edgeType.load())}};
}

void LineDetector::reset()
{
    m_threshold = 0;
    m_lineColumn = -1;
    m_lineX = 0;
}

void LineDetector::readInputs()
{
    Slot* input = slot(SlotSpec::Left, 0);
    ImageSlot* imageInput = input ? input->toImageSlot() : nullptr;
    m_inputImage = imageInput ? imageInput->image() : ImageHandle {};
    m_threshold = SlotAccess::rounded(*this, 1);
    // The edge type input is taken only while something is connected to it, so an unconnected
    // slot's 0 does not override the dialog's choice.
    Slot* edgeInput = slot(SlotSpec::Left, 2);
    if (edgeInput && !edgeInput->connectedNodes().isEmpty())
        setEdgeType(SlotAccess::rounded(*this, 2));
}

int LineDetector::step()
{
    if (m_inputImage.isNone()) {
        reset();
        return 0;
    }
    ImagePool* pool = ImagePool::global();
    const XKDImage* image = pool->image(m_inputImage);
    if (image && m_edgeImage.compute(*image, m_threshold)) {
        const int height = image->height();
        // The band runs from searchHeight + 1 rows above the bottom row down to it: height 240 and
        // searchHeight 20 give rows 219 to 239. Edge type 0 asks for a positive response sum.
        m_lineColumn = m_edgeImage.findEdgeColumn(height - searchHeight.load() - 1, height - 1, edgeType.load() == 0);
        // lineX changes only when a column is found, e.g. column 200 in a 320 wide image gives 200
        // - 160 = 40; otherwise the last value stays and only the found output drops to 0.
        if (m_lineColumn != -1)
            m_lineX = m_lineColumn - image->width() / 2;
        if (imageLink.isAttached())
            handDisplayImage(m_inputImage.sizeIndex);
    } else {
        m_lineColumn = -1;
    }
    pool->release(m_inputImage);
    return 0;
}

void LineDetector::writeOutputs()
{
    SlotAccess::setValue(*this, 0, static_cast<float>(m_lineX));
    SlotAccess::setValue(*this, 1, m_lineColumn != -1 ? 1.0f : 0.0f);
}

NodeDialog* LineDetector::createDialog(QWidget* parent)
{
    return new LineDetectorDialog(parent, this);
}

void LineDetector::handDisplayImage(unsigned sizeIndex)
{
    ImagePool* pool = ImagePool::global();
    const ImageHandle display = pool->acquire(sizeIndex);
    XKDImage* image = pool->image(display);
    if (!image)
        return;
    m_edgeImage.toImage(*image);
    if (m_lineColumn != -1) {
        if (auto* line = dynamic_cast<XKDConMultiPoints*>(image->container(XKDContainer::MultiPoints, "line")))
            line->points.push_back(XKDConMultiPoints::point(unsigned(m_lineColumn), unsigned(image->height() - 10)));
    }
    imageLink.setImage(display);
}
