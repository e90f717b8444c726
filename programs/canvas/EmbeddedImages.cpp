/*
 * Produces pixmaps for picture names and caches each under the name plus the screen's pixel ratio.
 * pixmap tries a bundled resource of that name, then, for .png names, an SVG drawing of the same
 * stem, then a painted slot picture, and last ChartPictures. A null result is returned without
 * caching, so a later call tries every step again.
 */
#include "programs/canvas/EmbeddedImages.h"

#include "programs/charts/ChartPictures.h"

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QStringBuilder>
#include <QSvgRenderer>

#include <bit>
#include <charconv>
#include <iterator>

namespace {

// The fill of a slot kind, and whether it is drawn as a circle rather than a square.
struct SlotLook
{
    QColor fill;
    bool round;
};

// Slot picture names are "<kind>_<state>.png".
bool slotLookFor(const QString& kind, SlotLook& look)
{
    static const QHash<QString, SlotLook> looks = {
        {QStringLiteral("value"), {QColor(0, 147, 221), false}},
        {QStringLiteral("vector"), {QColor(0, 170, 90), false}},
        {QStringLiteral("image"), {QColor(230, 150, 0), false}},
        {QStringLiteral("segimage"), {QColor(160, 60, 200), false}},
        {QStringLiteral("trans"), {QColor(90, 90, 90), true}},
    };
    auto found = looks.constFind(kind);
    // An unknown kind leaves look untouched.
    if (found == looks.constEnd())
        return false;
    look = found.value();
    return true;
}

QColor stateOutline(const QString& state)
{
    if (state == QLatin1String("accept"))
        return QColor(0, 190, 0);
    if (state == QLatin1String("reject"))
        return QColor(220, 0, 0);
    return QColor(0, 0, 0);
}

} // namespace

QPixmap EmbeddedImages::pixmap(const QString& name)
{
    if (name.isEmpty())
        return QPixmap();
    // Without a QGuiApplication the ratio is 1.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    // Made in one piece, with the ratio by its bits: this runs for every picture of every
    // block made, and formatting the ratio as a number cost more than finding the picture.
    char ratioBits[16];
    // The double's bit pattern in hex is at most 16 digits for 64 bits, so it fits the buffer, and
    // each distinct ratio gives its own key.
    const std::to_chars_result written =
        std::to_chars(std::begin(ratioBits), std::end(ratioBits), std::bit_cast<quint64>(double(ratio)), 16);
    const QString key = QLatin1String("drasvel:") % name % QLatin1Char('@')
        % QLatin1String(ratioBits, qsizetype(written.ptr - ratioBits));
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    const QString resource = QStringLiteral(":/images/") + name;
    // Pictures are drawn as SVG and named by their bitmap names; "abs.png" is "abs.svg".
    const QString drawing =
        QStringLiteral(":/images/") + QString(name).replace(QLatin1String(".png"), QLatin1String(".svg"));
    QPixmap result;
    if (QFile::exists(resource))
        result.load(resource);
    else if (name.endsWith(QLatin1String(".png")) && QFile::exists(drawing))
        result = renderDrawing(drawing, ratio);
    else
        result = paintSlotPicture(name);
    // Names that none of the three steps could produce, a failed load included, fall back to the
    // chart pictures.
    if (result.isNull())
        result = ChartPictures::paint(name);
    if (!result.isNull())
        QPixmapCache::insert(key, result);
    return result;
}

QPixmap EmbeddedImages::renderDrawing(const QString& resource, qreal ratio)
{
    QSvgRenderer renderer(resource);
    if (!renderer.isValid())
        return QPixmap();
    // Rendered at the screen's pixel density, so pictures stay sharp on dense screens.
    const QSize size = renderer.defaultSize();
    // A 20x10 drawing at ratio 2 becomes a 40x20 image, and the device pixel ratio set below keeps
    // its logical size at 20x10.
    QImage picture(size * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    picture.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(picture);
}

QPixmap EmbeddedImages::paintSlotPicture(const QString& name)
{
    if (!name.endsWith(QLatin1String(".png")))
        return QPixmap();
    // For "value_accept.png" the stem is "value_accept", the kind "value" and the state "accept".
    // lastIndexOf lets a kind hold underscores, and a name with no underscore or only a leading
    // one is refused.
    const QString stem = name.chopped(4);
    const qsizetype separator = stem.lastIndexOf(QLatin1Char('_'));
    if (separator <= 0)
        return QPixmap();
    const QString state = stem.mid(separator + 1);
    if (state != QLatin1String("idle") && state != QLatin1String("accept") && state != QLatin1String("reject"))
        return QPixmap();
    SlotLook look;
    if (!slotLookFor(stem.left(separator), look))
        return QPixmap();

    // An 11x11 picture with a 9x9 shape inset by one pixel; accept and reject outlines are 2
    // pixels wide, idle ones 1.
    QImage picture(11, 11, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(QPen(stateOutline(state), state == QLatin1String("idle") ? 1 : 2));
    painter.setBrush(look.fill);
    if (look.round)
        painter.drawEllipse(QRect(1, 1, 9, 9));
    else
        painter.drawRect(QRect(1, 1, 9, 9));
    painter.end();
    return QPixmap::fromImage(picture);
}
