/*
 * Function block that puts the robot camera's current image on its one output slot each cycle. The
 * colour format lives in the block, while image size and quality are also handed to the shared
 * CameraCenter. start and stop register and unregister the block's colour format as a user with
 * CameraCenter. writeOutputs fetches the image in that format from the current CameraIntake and
 * hands it on to the output slot, or returns it to the image pool.
 */
#include "vision/blocks/Camera.h"

#include "imaging/images/ImagePool.h"
#include "programs/documents/StateBase.h"
#include "programs/model/ImageSlot.h"
#include "programs/model/NodeFactory.h"
#include "programs/model/Slot.h"
#include "vision/blocks/camera/CameraCenter.h"
#include "vision/blocks/camera/CameraIntake.h"
#include "vision/blocks/dialogs/CameraDialog.h"

Camera::Camera(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id)
    : StateNode(owner, canvas, id, nodeType().withSubtype(subtype))
    , cameraParameters(*CameraCenter::current().parameters())
{
}

Camera::~Camera()
{
    // Undone while the program runs, so a running block does not go without being deactivated.
    deleteDialog(); // it reaches the image link
    if (programRunning())
        deactivate();
}

// Built once. The same pass registers create for this maintype, so the factory knows the block
// only after nodeType has run.
NodeType Camera::nodeType()
{
    static NodeType type;
    if (type.needsBuild()) {
        type = StateNode::baseType();
        type.setName(QObject::tr("Camera", "Kamera"));
        type.setFlags(NodeType::FunctionBlock | NodeType::ImageCycle);
        type.setMaintype(maintype);
        type.addSubtype(QObject::tr("Camera", "Kamera"), QStringLiteral("camera.png"));
        type.addImageSlot(QObject::tr("O%1", "Output slot").arg(1), SlotSpec::Output, SlotSpec::Right);
        nodeFactories().insert(maintype, &Camera::create);
    }
    return type;
}

StateNode* Camera::create(State* owner, QGraphicsScene* canvas, const NodeType& type, unsigned id)
{
    return new Camera(owner, canvas, type.subtype(), id);
}

bool Camera::programRunning() const
{
    return owner() && owner()->isRunning();
}

void Camera::setColorFormat(int format)
{
    // Values outside RGB..HLS are ignored and the format stays as it was.
    if (format < ColorFormat_t::RGB || format > ColorFormat_t::HLS)
        return;
    // While running, the format changes between deactivate and activate, not under a live block.
    if (programRunning()) {
        deactivate();
        m_colorFormat.store(static_cast<ColorFormat_t::colorFormat_t>(format));
        activate();
    } else {
        m_colorFormat.store(static_cast<ColorFormat_t::colorFormat_t>(format));
    }
}

void Camera::setParameters(QMap<QString, QString> parameters)
{
    bool ok = false;
    // The colour format is applied only when it parses as a number. A missing or non-numeric size
    // or quality becomes 0 through toUInt.
    const int format = parameters.value(QStringLiteral("colorFormat")).toInt(&ok);
    if (ok)
        setColorFormat(format);
    cameraParameters.imageSize = static_cast<int>(parameters.value(QStringLiteral("imageSize")).toUInt());
    cameraParameters.imageQuality = static_cast<int>(parameters.value(QStringLiteral("imageQuality")).toUInt());
    CameraCenter& center = CameraCenter::current();
    // The hub stores, sends to the robot and tells the open camera dialogs.
    center.parameterChanged_Slot(cameraParameters);
}

QMap<QString, QString> Camera::parameters() const
{
    return {{QStringLiteral("colorFormat"), QString::number(colorFormat())},
            {QStringLiteral("imageSize"), QString::number(cameraParameters.imageSize)},
            {QStringLiteral("imageQuality"), QString::number(cameraParameters.imageQuality)}};
}

void Camera::start()
{
    CameraCenter::current().addUser(colorFormat());
}

void Camera::stop()
{
    CameraCenter::current().removeUser(colorFormat());
}

void Camera::writeOutputs()
{
    // Without an intake the handle is empty, and the empty handle still reaches the output slot.
    CameraIntake* intake = CameraIntake::current();
    const ImageHandle handle = intake ? intake->image(colorFormat()) : ImageHandle {};
    Slot* output = slot(SlotSpec::Right, 0);
    ImageSlot* imageOutput = output ? output->toImageSlot() : nullptr;
    // A copy goes to the attached link only when an image exists.
    if (!handle.isNone() && imageLink.isAttached())
        imageLink.setImageCopy(handle);
    if (imageOutput) {
        imageOutput->setImage(handle);
    } else if (!handle.isNone()) {
        ImageHandle owned = handle;
        ImagePool::global()->release(owned);
    }
}

NodeDialog* Camera::createDialog(QWidget* parent)
{
    return new CameraDialog(parent, this);
}
