/*
 * Hands images from the image thread to the dialog's picture. setImage and setImageCopy both go
 * through takePending, which replaces the pending handle under the mutex and releases any pending
 * handle it displaces, then asks the link for update 0. On the GUI thread, updateEvent(0) gives
 * the pending image to the widget, releases the previously displayed handle and moves pending into
 * displayed. The mutex guards both handles across the two threads.
 */
#include "vision/blocks/dialogs/XKDDialogHelper.h"

#include "imaging/images/ImagePool.h"
#include "imaging/images/XKDWorkImage.h"
#include "vision/blocks/dialogs/ImageDialogLink.h"
#include "vision/blocks/dialogs/XKDWidget.h"

#include <mutex>

XKDDialogHelper::XKDDialogHelper(ImageDialogLink& link) : link(link)
{
}

// Attached only once the dialog is whole: the image thread calls its overrides.
void XKDDialogHelper::setWidget(XKDWidget* widget)
{
    // The widget is stored before attaching, so images arriving right after the attach find it.
    m_widget = widget;
    link.attach(this);
}

XKDDialogHelper::~XKDDialogHelper()
{
    detachAndRelease();
}

void XKDDialogHelper::detachAndRelease()
{
    // The detach comes first, so no new handle arrives while both are released under the lock.
    link.detach(this);
    std::unique_lock<std::mutex> lock(mutex);
    if (m_widget)
        m_widget->clearImage();
    ImagePool* pool = ImagePool::global();
    for (ImageHandle* handle : {&pending, &displayed}) {
        if (!handle->isNone() && pool)
            pool->release(*handle);
        *handle = ImageHandle {};
    }
}

void XKDDialogHelper::takePending(ImageHandle handle)
{
    ImagePool* pool = ImagePool::global();
    {
        std::unique_lock<std::mutex> lock(mutex);
        // A pending image not yet shown is dropped in favour of the newer one.
        if (!pending.isNone())
            pool->release(pending);
        pending = handle;
        // The widget draws blue, green, red bytes, as the segmentation rendering does.
        if (auto* image = dynamic_cast<XKDWorkImage*>(pool->image(pending)))
            image->swapRedBlue();
    }
    // The update is requested after the lock is released.
    requestUpdate(0);
}

void XKDDialogHelper::setImage(const ImageHandle& handle)
{
    if (!handle.isNone())
        takePending(handle);
}

void XKDDialogHelper::setImageCopy(const ImageHandle& handle)
{
    // The pool's copy becomes the pending image, so the handle passed in is never swapped or
    // released here.
    if (!handle.isNone())
        takePending(ImagePool::global()->copy(handle));
}

void XKDDialogHelper::requestUpdate(int id)
{
    link.requestUpdate(id);
}

void XKDDialogHelper::refresh(int)
{
}

void XKDDialogHelper::showZoomText(const QString&)
{
}

void XKDDialogHelper::updateEvent(int id)
{
    // Only id 0 carries a new image, and other ids are left to refresh.
    if (id != 0)
        return;
    std::unique_lock<std::mutex> lock(mutex);
    // With nothing pending, or no widget yet, the shown image stays as it is.
    if (pending.isNone() || !m_widget)
        return;
    ImagePool* pool = ImagePool::global();
    m_widget->setImage(pool->image(pending));
    m_widget->update();
    // The old displayed handle goes back to the pool only after the widget has switched to the new
    // image.
    if (!displayed.isNone())
        pool->release(displayed);
    displayed = pending;
    pending = ImageHandle {};
}

QString XKDDialogHelper::zoomText(int percent)
{
    // For example, 0 gives "---" and 125 gives "125 %".
    return percent == 0 ? QStringLiteral("---") : QStringLiteral("%1 %").arg(percent);
}

void XKDDialogHelper::setZoom(int percent)
{
    showZoomText(zoomText(percent));
}

void XKDDialogHelper::routeUpdate(int id)
{
    if (id == 0)
        updateEvent(0);
    else
        refresh(id);
}

ImageHandle XKDDialogHelper::displayedImage() const
{
    std::unique_lock<std::mutex> lock(mutex);
    return displayed;
}

ImageHandle XKDDialogHelper::pendingImage() const
{
    std::unique_lock<std::mutex> lock(mutex);
    return pending;
}
