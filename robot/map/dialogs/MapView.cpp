/*
 * Shows the position map on a 1000 x 1000 scene holding two RobotView figures, posed in world
 * units through MapGeometry. After each zoom, show and scroll it emits contentsMoved with the
 * world point of the visible lower-left corner, which is what the rulers follow. Mouse events go
 * to the MapViewItem under the pointer, and the item found by a plain move is kept as hover: it
 * gets Enter, Leave and every move of a left-button drag. Moves of the virtual figure come back as
 * virtualRobotMoved in world units.
 */
#include "robot/map/dialogs/MapView.h"

#include "programs/canvas/EmbeddedImages.h"
#include "robot/formulas/AngleRules.h"
#include "robot/map/dialogs/MapGeometry.h"
#include "robot/map/dialogs/RobotView.h"

#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>

MapView::MapView(QWidget* parent) : QGraphicsView(parent), canvas(new QGraphicsScene(this))
{
    canvas->setSceneRect(0, 0, MapGeometry::canvasSize, MapGeometry::canvasSize);
    canvas->setBackgroundBrush(Qt::white);
    setScene(canvas);
    // With no anchor, only setZoom's own centerOn decides what stays in view when the scale
    // changes.
    setTransformationAnchor(QGraphicsView::NoAnchor);
    // Tracking on the viewport delivers moves with no button held, which the hover Enter and Leave
    // events depend on.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // The robot figure gets interactive 0, so its circle and line never pass mouse events on. Only
    // the virtual figure (interactive 3, drawn above at z 2 and 3) reacts, and only its robotMoved
    // is wired back.
    robotFigure = new RobotView(canvas, this, 0, 34, 0, Qt::NoBrush);
    virtualFigure = new RobotView(canvas, this, 2, 30, 3, QBrush(Qt::cyan));
    connect(virtualFigure, &RobotView::robotMoved, this, &MapView::on_robotMoved);
}

MapView::~MapView()
{
    delete robotFigure;
    delete virtualFigure;
}

const QCursor& MapView::rotateCursor() const
{
    // Built once on the first call and shared by every MapView. Without the embedded image it
    // draws a 20 x 20 open ring: the arc starts at 30 degrees and sweeps 300 (Qt counts sixteenths
    // of a degree), leaving a 60 degree gap.
    static const QCursor cursor = [] {
        QPixmap picture = EmbeddedImages::pixmap(QStringLiteral("rotate.png"));
        if (picture.isNull()) {
            picture = QPixmap(20, 20);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setPen(QPen(Qt::black, 2));
            painter.drawArc(3, 3, 14, 14, 30 * 16, 300 * 16);
        }
        return QCursor(picture, picture.width() / 2, picture.height() / 2);
    }();
    return cursor;
}

void MapView::setRobotPose(double x, double y, double phi)
{
    // World values are cut to whole units, so (-50.7, 20.2) lands on canvas (450, 480).
    const QPoint at = MapGeometry::canvasPoint(x, y);
    robotFigure->setPose(at.x(), at.y(), phi);
    canvas->update();
}

void MapView::setVirtualRobotPose(double x, double y, double phi)
{
    const QPoint at = MapGeometry::canvasPoint(x, y);
    virtualFigure->setPose(at.x(), at.y(), phi);
    canvas->update();
}

void MapView::setZoom(double factor)
{
    // The scene point under the viewport centre is taken before the scale changes and centred
    // again afterwards. fromScale replaces the transform, so the factor is absolute, not
    // multiplied onto the old one.
    const QPointF centre = mapToScene(viewport()->rect().center());
    zoomFactor = factor;
    setTransform(QTransform::fromScale(factor, factor));
    centerOn(centre);
    reportContents();
}

void MapView::setBackground(const QPixmap& picture, int offsetX, int offsetY)
{
    QPixmap background(MapGeometry::canvasSize, MapGeometry::canvasSize);
    background.fill(Qt::white);
    if (!picture.isNull()) {
        QPainter painter(&background);
        // The picture's lower-left corner goes to world (offsetX, offsetY). With offsets 0, a
        // picture 200 pixels high fills canvas rows 300 to 499 from x 500 onward.
        painter.drawPixmap(MapGeometry::centre + offsetX, MapGeometry::centre - picture.height() - offsetY, picture);
    }
    canvas->setBackgroundBrush(QBrush(background));
}

QPointF MapView::lowerLeft() const
{
    // The viewport pixel just below the last row on the left edge, taken to scene and then to
    // world.
    const QPointF corner = mapToScene(QPoint(0, viewport()->height()));
    return MapGeometry::worldPoint(corner.x(), corner.y());
}

void MapView::reportContents()
{
    const QPointF corner = lowerLeft();
    Q_EMIT contentsMoved(corner.x(), corner.y());
}

void MapView::showEvent(QShowEvent* event)
{
    QGraphicsView::showEvent(event);
    reportContents();
}

// The rulers follow every scroll, by slider, wheel or keys alike.
void MapView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    reportContents();
}

void MapView::on_robotMoved(double x, double y, double phi)
{
    // x and y arrive in canvas units from RobotView::setPose; the heading passes through
    // AngleRules::fullTurn before it is reported.
    canvas->update();
    const QPointF world = MapGeometry::worldPoint(x, y);
    Q_EMIT virtualRobotMoved(world.x(), world.y(), AngleRules::fullTurn(phi));
}

MapViewItem* MapView::itemAt(const QPointF& point) const
{
    // Topmost first: the virtual circle (z 3) is found before its line (z 2) and before the robot
    // figure (z 1 and 0). Scene items that are not MapViewItems are skipped.
    for (QGraphicsItem* item : canvas->items(point, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
        if (auto* mapItem = dynamic_cast<MapViewItem*>(item))
            return mapItem;
    }
    return nullptr;
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    // The base handler is never called, so QGraphicsView's own press handling does not run. Items
    // get a null source and pass the event on, naming themselves.
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF point = mapToScene(event->position().toPoint());
    if (MapViewItem* item = itemAt(point))
        item->mouseEvent(MapViewItem::Press, point, nullptr);
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF point = mapToScene(event->position().toPoint());
    // A drag can end away from the hover item, so both it and the item under the pointer hear of
    // the release. If they are the same item it gets Release twice, which in RobotView only clears
    // a flag again.
    if (hover)
        hover->mouseEvent(MapViewItem::Release, point, nullptr);
    if (MapViewItem* item = itemAt(point))
        item->mouseEvent(MapViewItem::Release, point, nullptr);
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF point = mapToScene(event->position().toPoint());
    // A drag with exactly the left button and no modifiers goes to hover alone and keeps hover
    // fixed, so a fast drag that outruns the circle still moves it.
    if (event->buttons() == Qt::LeftButton && event->modifiers() == Qt::NoModifier) {
        if (hover)
            hover->mouseEvent(MapViewItem::Move, point, nullptr);
        return;
    }
    MapViewItem* item = itemAt(point);
    if (item != hover) {
        if (hover)
            hover->mouseEvent(MapViewItem::Leave, point, nullptr);
        hover = item;
        if (hover)
            hover->mouseEvent(MapViewItem::Enter, point, nullptr);
    }
    if (hover)
        hover->mouseEvent(MapViewItem::Move, point, nullptr);
}

void MapView::leaveEvent(QEvent* event)
{
    // No position is known here, so Leave carries (0, 0). Clearing hover makes the next move send
    // Enter again.
    if (hover)
        hover->mouseEvent(MapViewItem::Leave, QPointF(0, 0), nullptr);
    hover = nullptr;
    QGraphicsView::leaveEvent(event);
}
