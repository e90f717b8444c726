/*
 * Shows one image, or a rendering of its segments, scaled to fit the widget with the aspect kept.
 * It also routes left-button mouse input, in image coordinates, to a list of drawing objects.
 * imageMutex guards the image, the fitted rect, the scale and the display buffer; objectsMutex
 * guards the object list and the current object. paintEvent takes imageMutex and then
 * objectsMutex, while the mouse handlers release imageMutex inside imagePoint before they lock the
 * objects. Deleted objects leave null slots that drawingObject reuses, so an object's index never
 * changes.
 */
#include "vision/blocks/dialogs/XKDWidget.h"

#include "imaging/images/XKDImage.h"
#include "imaging/segmentation/XKDConSegments.h"
#include "vision/blocks/dialogs/XKDDrawingObject.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <mutex>

XKDWidget::XKDWidget(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(150, 100);
}

XKDWidget::~XKDWidget()
{
    std::unique_lock<std::mutex> lock(objectsMutex);
    // Null slots left by deleteObject are harmless to delete.
    qDeleteAll(objects);
}

QRect XKDWidget::fitImage(const QSize& size, int iw, int ih, float& scale)
{
    const float ww = float(size.width());
    const float wh = float(size.height());
    // Compares the widget's aspect with the image's: a 400x100 widget and a 200x100 image give 4 /
    // 2 = 2.
    const float ratio = float((double(ww) / double(wh)) / (double(float(unsigned(iw))) / double(float(unsigned(ih)))));
    int shownWidth = size.width();
    int shownHeight = size.height();
    // Above 1 the widget is relatively wider, so the height stays full and the width shrinks (400
    // / 2 = 200). Below 1 the width stays full and the height is multiplied by the ratio.
    if (ratio > 1.0f)
        shownWidth = int(ww / ratio);
    else
        shownHeight = int(wh * ratio);
    // From the whole widget: the fitted side's ratio is the smaller one, without the truncation
    // of the shown size.
    const float widthScale = ww / float(iw);
    const float heightScale = wh / float(ih);
    // The scale is the smaller ratio: the example gives min(2, 1) = 1.
    scale = heightScale < widthScale ? heightScale : widthScale;
    // Centred in the widget: the example gives x 100, y 0, 200 x 100.
    return QRect((size.width() - shownWidth) / 2, (size.height() - shownHeight) / 2, shownWidth, shownHeight);
}

void XKDWidget::fitLocked()
{
    // With no image, or a widget or image of zero size, the previous rect and scale stay.
    if (image && image->width() > 0 && image->height() > 0 && width() > 0 && height() > 0)
        m_imageRect = fitImage(size(), image->width(), image->height(), m_scale);
}

int XKDWidget::percentLocked() const
{
    // A truncated percentage: scale 0.75 gives 75, and no image gives 0.
    return image ? int(m_scale * 100.0f) : 0;
}

void XKDWidget::setImage(XKDImage* newImage)
{
    if (!newImage)
        return;
    int percent = 0;
    bool changed = false;
    {
        std::unique_lock<std::mutex> lock(imageMutex);
        // The fit is kept only when a different image of the same size replaces a present one. The
        // first image, the same pointer again, or a new size counts as a change, which refills the
        // buffer and refits.
        changed = !(image && image != newImage && image->width() == newImage->width()
                    && image->height() == newImage->height());
        image = newImage;
        if (changed) {
            // One white byte triple per image pixel; segment rendering later writes into this
            // buffer.
            displayBuffer.assign(static_cast<std::size_t>(3 * image->width() * image->height()), 0xFF);
            fitLocked();
        }
        percent = percentLocked();
    }
    if (changed)
        emit imageSizeChanged(percent);
}

void XKDWidget::clearImage()
{
    {
        std::unique_lock<std::mutex> lock(imageMutex);
        image = nullptr;
    }
    update();
}

void XKDWidget::resizeEvent(QResizeEvent*)
{
    int percent = 0;
    {
        std::unique_lock<std::mutex> lock(imageMutex);
        fitLocked();
        percent = percentLocked();
    }
    // Emitted on every resize, even when the percentage stays the same.
    emit imageSizeChanged(percent);
}

QRect XKDWidget::imageRect() const
{
    std::unique_lock<std::mutex> lock(imageMutex);
    return m_imageRect;
}

float XKDWidget::scale() const
{
    std::unique_lock<std::mutex> lock(imageMutex);
    return m_scale;
}

QPoint XKDWidget::toImage(const QPoint& point) const
{
    std::unique_lock<std::mutex> lock(imageMutex);
    // Before the first fit the scale is 0, and every point maps to the origin instead of dividing
    // by zero.
    if (m_scale <= 0.0f)
        return {};
    // Truncating division: scale 2 and a point 7 pixels right of the rect's left give image x 3.
    return QPoint(int(float(point.x() - m_imageRect.left()) / m_scale),
                  int(float(point.y() - m_imageRect.top()) / m_scale));
}

const std::uint8_t* XKDWidget::pixelsToShowLocked()
{
    if (renderMode == ImageMode)
        return image->data();
    const auto* result =
        dynamic_cast<const XKDConSegments*>(image->findContainer(XKDContainer::Segments, std::string()));
    if (!result)
        return nullptr;
    const bool onlySelected = renderMode == SelectedRegionMode;
    // In SelectedRegionMode only the image's selected region is rendered; otherwise -1 goes in as
    // the region.
    result->render(displayBuffer.data(), false, onlySelected ? result->selectedRegion : -1, onlySelected);
    return displayBuffer.data();
}

void XKDWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    std::unique_lock<std::mutex> lock(imageMutex);
    if (!image || !image->data()) {
        painter.fillRect(rect(), palette().window());
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        painter.drawText(rect(), Qt::AlignCenter, tr("No image available"));
        return;
    }
    painter.fillRect(rect(), palette().window());
    const std::uint8_t* pixels = pixelsToShowLocked();
    if (pixels) {
        // The QImage wraps the buffer without copying; the held lock keeps the buffer unchanged
        // until drawImage is done.
        const QImage picture(pixels, image->width(), image->height(), 3 * image->width(), QImage::Format_BGR888);
        painter.drawImage(m_imageRect, picture);
    } else {
        // No segmentation: white in all-regions mode, blue in selected-region mode.
        painter.fillRect(m_imageRect, renderMode == AllRegionsMode ? Qt::white : Qt::blue);
    }
    // From here the painter works in image pixels mapped onto the fitted rect, and that is the
    // space every object paints in.
    painter.setWindow(0, 0, image->width(), image->height());
    painter.setViewport(m_imageRect);
    std::unique_lock<std::mutex> objectsLock(objectsMutex);
    for (const XKDDrawingObject* object : objects)
        if (object && object->isVisible())
            object->paint(painter, *image);
}

XKDDrawingObject* XKDWidget::drawingObject(int type, int& index)
{
    std::unique_lock<std::mutex> lock(objectsMutex);
    if (index >= 0)
        return index < objects.size() ? objects.at(index) : nullptr;
    XKDDrawingObject* object = XKDDrawingObject::create(type);
    if (!object)
        return nullptr;
    // The first freed slot is reused before the list grows, so the indices of other objects stay
    // the same.
    index = int(objects.indexOf(nullptr));
    if (index < 0) {
        index = int(objects.size());
        objects.append(object);
    } else {
        objects[index] = object;
    }
    return object;
}

XKDDrawingObject* XKDWidget::objectOfType(int type) const
{
    std::unique_lock<std::mutex> lock(objectsMutex);
    for (XKDDrawingObject* object : objects)
        if (object && object->type() == type)
            return object;
    return nullptr;
}

void XKDWidget::setObjectVisible(int index, bool visible)
{
    {
        std::unique_lock<std::mutex> lock(objectsMutex);
        if (index < 0 || index >= objects.size() || !objects.at(index))
            return;
        XKDDrawingObject* object = objects.at(index);
        object->setVisible(visible);
        // Hiding or showing the current object ends its mouse interaction.
        if (object == current)
            current = nullptr;
    }
    update();
}

void XKDWidget::deleteObject(XKDDrawingObject* object)
{
    {
        std::unique_lock<std::mutex> lock(objectsMutex);
        const qsizetype at = objects.indexOf(object);
        // A pointer that is not in the list is neither removed nor deleted.
        if (at < 0 || !object)
            return;
        if (object == current)
            current = nullptr;
        objects[at] = nullptr;
    }
    // The slot is nulled under the lock before the delete, so paintEvent, which iterates under the
    // same lock, can no longer reach the object.
    delete object;
    update();
}

bool XKDWidget::hasImage() const
{
    std::unique_lock<std::mutex> lock(imageMutex);
    return image != nullptr;
}

bool XKDWidget::imagePoint(const QPoint& point, QPoint& at) const
{
    if (!hasImage() || !imageRect().contains(point))
        return false;
    at = toImage(point);
    return true;
}

void XKDWidget::mousePressEvent(QMouseEvent* event)
{
    QPoint at;
    if (event->button() != Qt::LeftButton || !imagePoint(event->position().toPoint(), at))
        return;
    lastPoint = at;
    XKDDrawingObject* erased = nullptr;
    {
        std::unique_lock<std::mutex> lock(objectsMutex);
        // With no current object the press picks one. Every object is hit-tested first in list
        // order; only if none contains the point does the first armed one take over.
        if (!current) {
            // An object under the press is dragged; else the first armed one spans from here.
            for (XKDDrawingObject* object : objects) {
                if (object && object->contains(at)) {
                    current = object;
                    current->setDragging(true);
                    return;
                }
            }
            for (XKDDrawingObject* object : objects) {
                if (object && object->isArmed()) {
                    current = object;
                    // A zero-length move lets the object start from the press point; the widget
                    // repaints only if the object reports a change.
                    if (current->move(at, at))
                        update();
                    return;
                }
            }
            return;
        }
        // A press on the current object drags it again from here; lastPoint was already set to
        // this point above.
        if (current->contains(at)) {
            current->setDragging(true);
            return;
        }
        // A press beside it that the object does not treat as erasing is ignored, and the object
        // stays current.
        if (!current->pressOutside(at))
            return;
        // A kept object stays current, so the following drag spans it anew from this press. An
        // object that is not kept is deleted after the lock is released, since deleteObject takes
        // the same non-recursive mutex and clears current.
        if (!current->keepsOnPressOutside())
            erased = current;
    }
    update();
    if (erased)
        deleteObject(erased);
}

void XKDWidget::moveCurrent(const QPoint& at, bool follow)
{
    bool changed = false;
    {
        std::unique_lock<std::mutex> lock(objectsMutex);
        if (!current)
            return;
        // The first point is the anchor. While dragging it advances to each step's point; while
        // spanning it stays at the press point.
        changed = current->move(lastPoint, at);
        if (follow && current->isDragging())
            lastPoint = at;
    }
    if (changed)
        update();
}

void XKDWidget::mouseMoveEvent(QMouseEvent* event)
{
    // A move beside the image is ignored: a dragged object stops at the image's edge.
    QPoint at;
    if (imagePoint(event->position().toPoint(), at))
        moveCurrent(at, true);
}

void XKDWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !hasImage())
        return;
    QPoint at;
    // Applies the final point without advancing the anchor.
    if (imagePoint(event->position().toPoint(), at))
        moveCurrent(at, false);
    XKDDrawingObject* object = nullptr;
    {
        std::unique_lock<std::mutex> lock(objectsMutex);
        object = current;
    }
    if (!object)
        return;
    object->setDragging(false);
    // Outside the list's lock: a capture object's signal may reach code that changes the list.
    if (object->release()) {
        std::unique_lock<std::mutex> lock(objectsMutex);
        // Checked again because current may have changed while the lock was released.
        if (current == object)
            current = nullptr;
    }
}
