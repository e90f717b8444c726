/*
 * Guards the block's one pointer to its open dialog with a mutex, so attaching, detaching and
 * image hand-overs never overlap. An image arriving while no dialog is attached is released to the
 * pool instead of being lost.
 */
#include "vision/blocks/dialogs/ImageDialogLink.h"

#include "imaging/images/ImagePool.h"
#include "platform/ThreadHandOver.h"
#include "programs/dialogs/NodeDialogUpdateEvent.h"
#include "vision/blocks/dialogs/XKDDialogHelper.h"

#include <QCoreApplication>

#include <mutex>

void ImageDialogLink::attach(XKDDialogHelper* newHelper)
{
    std::unique_lock<std::mutex> lock(mutex);
    helper = newHelper;
}

void ImageDialogLink::detach(XKDDialogHelper* oldHelper)
{
    std::unique_lock<std::mutex> lock(mutex);
    // Only the helper still attached is cleared, so a late detach from an older dialog leaves a
    // newer one in place.
    if (helper == oldHelper)
        helper = nullptr;
}

bool ImageDialogLink::isAttached() const
{
    std::unique_lock<std::mutex> lock(mutex);
    return helper != nullptr;
}

void ImageDialogLink::setImage(ImageHandle handle)
{
    std::unique_lock<std::mutex> lock(mutex);
    if (helper)
        helper->setImage(handle);
    else if (!handle.isNone() && ImagePool::global())
        ImagePool::global()->release(handle);
}

void ImageDialogLink::setImageCopy(const ImageHandle& handle)
{
    std::unique_lock<std::mutex> lock(mutex);
    // With no dialog, or an empty handle, nothing happens and the caller keeps its handle.
    if (helper && !handle.isNone())
        helper->setImageCopy(handle);
}

void ImageDialogLink::requestUpdate(int id)
{
    // Posted to the block, which outlives its dialogs and passes it to the one open at delivery.
    postHandOver(block, new NodeDialogUpdateEvent(id));
}
